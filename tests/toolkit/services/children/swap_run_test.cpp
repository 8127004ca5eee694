/*
 * Checks that a swapped run moves the program's image into expanded memory or a file, starts the
 * child, and then gives back the image, the swap space and the interrupt vectors. Most tests make
 * their settings first, start a program, install a FakeChild whose callback looks at SwapState and
 * the folder while the image is out, and compare the state before and after. Some call
 * ReserveSwapSpace, SwapOutAndExec and ReleaseSwapSpace directly, in that order. The exit code of
 * each program is checked from outside it, which also shows whether the body came to its end.
 */
#include "toolkit/services/children/swap_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "platform/pc/machine.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/memory_layout.h"
#include "platform/rtl/run_error.h"
#include "tests/toolkit/services/children/children_fixture.h"
#include "toolkit/services/children/expanded_memory.h"
#include "toolkit/services/children/program_block.h"

namespace {

using namespace toolkit;
using namespace children_test;
namespace fs = std::filesystem;

// The image of a program that has taken nothing from its heap yet.
constexpr int32_t kFreshImage = int32_t(rtl::kImageBytes);

struct SwapRun : ChildrenTest {
  // The body as a program with the swap runner started; its exit code.
  int RunSwapping(const std::function<void()>& body) {
    // The runner is started before the body. Tests that need an exit procedure of their own
    // beneath the runner's call Run directly instead.
    return Run([&] {
      InitSwapRun();
      body();
    });
  }
  void WithoutEms() { Setting("TAVOLIN_EMS_KB", "0"); }
  // The files of the test's folder (drive C).
  std::set<std::string> Files() const { return FilesIn(Folder()); }
};

// An EMS call through INT 67h: the function in AH, a handle in DX where one is needed, and the
// results in the registers returned.
pc::Regs Ems(uint16_t ax, uint16_t dx = 0) {
  pc::Regs r;
  r.ax = ax;
  r.dx = dx;
  rtl::Intr(0x67, r);
  return r;
}
// Function 4Bh counts the open handles. Taking the count before and after a run shows whether the
// runner has left one open.
uint16_t EmsOpenHandles() { return Ems(0x4B00).bx; }
// Function 4Ch gives the number of pages a handle owns, each of 16 KB.
uint16_t EmsPagesOf(uint16_t handle) { return Ems(0x4C00, handle).bx; }

// INT 16h function 05h puts a key in the keyboard buffer, scan code in the high byte and character
// in the low one.
void StoreKey(uint16_t key) {
  pc::Regs r;
  r.ah = 0x05;
  r.cx = key;
  rtl::Intr(0x16, r);
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// ---- where the image goes

TEST_F(SwapRun, WithExpandedMemoryTheImageGoesToItsPagesAndNoFileIsMade) {
  EXPECT_EQ(RunSwapping([this] {
              FillImage(1);
              const std::vector<uint8_t> image = ImageBytes();
              ASSERT_EQ(image.size(), size_t(kFreshImage));
              const uint16_t handles = EmsOpenHandles();
              // Stays without a value until the callback runs, so a callback that never ran is not
              // mistaken for an empty folder.
              std::optional<std::set<std::string>> filesDuring;
              FakeChild child([&](const ExecCall&) {
                filesDuring = Files();
                EXPECT_EQ(SwapState.InEms, 1);
                EXPECT_EQ(EmsPagesOf(SwapState.EmsHandle), 8);  // 128 KB
                // The child overwrites the image, so the comparison after the run holds only if
                // the bytes really came back from the pages.
                ChildUsesImage(2);
                return 0;
              });
              EXPECT_EQ(RunChildSwapped("CHILD.EXE 1", false, "SWAP.TMP"), 0);
              EXPECT_EQ(child.Calls().size(), 1u);
              EXPECT_EQ(filesDuring, std::set<std::string>{});
              EXPECT_TRUE(ImageBytes() == image);
              EXPECT_EQ(SwapState.InEms, 0);
              EXPECT_EQ(EmsOpenHandles(), handles);
            }),
            0);
}

TEST_F(SwapRun, WithoutRoomInExpandedMemoryAHiddenFileHoldsTheImageOnlyWhileTheChildRuns) {
  for (const char* emsKb : {"0", "64"}) {  // no manager; four pages, too few
    Setting("TAVOLIN_EMS_KB", emsKb);
    EXPECT_EQ(RunSwapping([this] {
                // The allocation raises the heap top, so the expected size is the fresh image plus
                // 5000 bytes; a runner that saved a fixed size would fail here.
                rtl::GetMem(5000);  // the image reaches the heap's top
                FillImage(3);
                const std::vector<uint8_t> image = ImageBytes();
                ASSERT_EQ(image.size(), size_t(kFreshImage + 5000));
                std::string fileDuring;
                uint16_t attributesDuring = 0;
                FakeChild child([&](const ExecCall&) {
                  // The file is read from the host while the child runs, since it must be gone
                  // again by the time RunChildSwapped returns.
                  fileDuring = HostFile(Folder() / "SWAP.TMP");
                  attributesDuring = rtl::GetFAttr("SWAP.TMP");
                  ChildUsesImage(4);
                  return 0;
                });
                EXPECT_EQ(RunChildSwapped("CHILD.EXE", false, "SWAP.TMP"), 0);
                EXPECT_EQ(SwapState.SwapBytes, kFreshImage + 5000);
                EXPECT_TRUE(fileDuring == AsText(image));
                // Both attributes must be set; the mask leaves others, such as the archive bit,
                // out of the comparison.
                EXPECT_EQ(attributesDuring & (rtl::kHidden | rtl::kSysFile), rtl::kHidden | rtl::kSysFile);
                EXPECT_EQ(Files(), std::set<std::string>{});
                EXPECT_TRUE(ImageBytes() == image);
                // The file work must not leave an I/O error pending for the program to find later.
                EXPECT_EQ(rtl::IOResult(), 0);
              }),
              0);
  }
}

TEST_F(SwapRun, FortyThousandBytesAreThreePagesOrTwoPiecesOfTheFile) {
  for (const bool ems : {true, false}) {
    Setting("TAVOLIN_EMS_KB", ems ? "1024" : "0");
    EXPECT_EQ(RunSwapping([ems] {
                // An end 40000 bytes above the image's start. Two pages of 16384 bytes hold only
                // 32768, so three are needed.
                const pc::FarPtr top = pc::MakeFar(rtl::PspSegment(), uint16_t(rtl::kImageStartOffset + 40000));
                // Without a function the fake child answers 0, so EXEC counts as having succeeded.
                FakeChild child;
                ASSERT_TRUE(ReserveSwapSpace(top, "SWAP.TMP"));
                EXPECT_EQ(SwapState.SwapBytes, 40000);
                EXPECT_EQ(SwapState.InEms, ems ? 1 : 0);
                if (ems) {
                  EXPECT_EQ(EmsPagesOf(SwapState.EmsHandle), 3);
                }
                SwapOutAndExec("CHILD.EXE", "");
                EXPECT_EQ(rtl::DosError, 0);
                if (!ems) {
                  // 40000 = 32768 + 7232, and the file is read back in the same two pieces as it
                  // was written. The handle is looked up in SwapState, so this is checked before
                  // the space is released.
                  const std::vector<uint16_t> pieces{32768, 7232};
                  EXPECT_EQ(child.Transfers(0x40, SwapState.SwapFileHandle), pieces);
                  EXPECT_EQ(child.Transfers(0x3F, SwapState.SwapFileHandle), pieces);
                }
                ReleaseSwapSpace();
              }),
              0);
  }
}

// ---- room for the file

TEST_F(SwapRun, FileNeedsMoreFreeBytesOnItsDriveThanTheImageHas) {
  fs::create_directory(Folder() / "d");
  // The limit is strict: with exactly the image's size free nothing runs, with one byte more it
  // does.
  const std::string exact = std::to_string(kFreshImage), more = std::to_string(kFreshImage + 1);
  struct Case {
    std::string diskFree;
    const char* name;
    bool runs;
  };
  // Where C and D have different room, a check made on the wrong drive would give the opposite
  // answer.
  const std::vector<Case> cases = {
      {"C=" + exact, "SWAP.TMP", false},
      {"C=" + more, "SWAP.TMP", true},
      {"C=" + more + ",D=" + exact, "D:SWAP.TMP", false},
      {"C=" + exact + ",D=" + more, "D:SWAP.TMP", true},
      {"C=" + exact + ",D=" + more, "d:SWAP.TMP", true},
      {"C=" + more + ",D=" + more, "E:SWAP.TMP", false},  // no such drive
  };
  WithoutEms();
  // Drive D is a folder inside drive C's, so "d" itself is what remains in the listing of C after
  // each case.
  Setting("TAVOLIN_DRIVES", "C=" + Folder().string() + ",D=" + (Folder() / "d").string());
  for (const Case& c : cases) {
    Setting("TAVOLIN_DISK_FREE", c.diskFree);
    EXPECT_EQ(RunSwapping([&] {
                FakeChild child;
                EXPECT_EQ(RunChildSwapped("CHILD.EXE", false, c.name), c.runs ? 0 : kNoSwapSpace)
                    << c.diskFree << " " << c.name;
                EXPECT_EQ(child.Calls().size(), c.runs ? 1u : 0u) << c.diskFree << " " << c.name;
              }),
              0);
    EXPECT_EQ(Files(), std::set<std::string>{"d"});
    EXPECT_TRUE(fs::is_empty(Folder() / "d"));
  }
}

// ---- the command

TEST_F(SwapRun, CommandIsSplitAtItsFirstBlankOrHandedToTheInterpreter) {
  // The interpreter beside the test's binary lies on drive D, so COMSPEC names it.
  Setting("TAVOLIN_DRIVES", "C=" + Folder().string() + ",D=/");
  struct Case {
    const char* command;
    bool useShell;
    const char* program;  // nullptr: COMSPEC
    const char* tail;
  };
  // The blank that ends the program's name belongs to the tail, and later blanks are kept as they
  // are. With the interpreter the whole command follows "/C ", while an empty command starts the
  // interpreter with no tail at all.
  const std::vector<Case> cases = {
      {"EX1.EXE 5 DIFF", false, "EX1.EXE", " 5 DIFF"},
      {"EX1.EXE  two  blanks ", false, "EX1.EXE", "  two  blanks "},
      {"C:\\FILMS\\QUZ1.EXE", false, "C:\\FILMS\\QUZ1.EXE", ""},
      {"", false, nullptr, ""},
      {"", true, nullptr, ""},
      {"EX1.EXE 5 DIFF", true, nullptr, "/C EX1.EXE 5 DIFF"},
  };
  EXPECT_EQ(RunSwapping([&] {
              const std::string comspec = rtl::GetEnv("COMSPEC");
              ASSERT_NE(comspec, "");
              for (const Case& c : cases) {
                // A new fake child for each case, so its first recorded call belongs to that case.
                FakeChild child;
                EXPECT_EQ(RunChildSwapped(c.command, c.useShell, ""), 0);
                ASSERT_EQ(child.Calls().size(), 1u);
                EXPECT_EQ(child.Calls()[0].program, c.program ? c.program : comspec) << c.command;
                EXPECT_EQ(child.Calls()[0].tail, c.tail) << c.command;
              }
            }),
            0);
}

TEST_F(SwapRun, LongCommandsArePassedWhole) {
  const std::string program = "C:\\" + std::string(70, 'P') + "\\CHILD.EXE";
  // With its leading blank the tail has 301 characters, more than the 255 a length byte can
  // express, so the test compares the text and not tailLength.
  const std::string parameters = " " + std::string(300, 'x');
  EXPECT_EQ(RunSwapping([&] {
              FakeChild child;
              EXPECT_EQ(RunChildSwapped(program + parameters, false, ""), 0);
              ASSERT_EQ(child.Calls().size(), 1u);
              EXPECT_EQ(child.Calls()[0].program, program);
              EXPECT_EQ(child.Calls()[0].tail, parameters);

              // One the run time cannot hand over does not start, rather than running cut.
              EXPECT_EQ(RunChildSwapped(program + " " + std::string(5000, 'x'), false, ""), 11);
              // The count is still one: the second command came back with error 11 and no EXEC for
              // it reached the fake child.
              EXPECT_EQ(child.Calls().size(), 1u);
            }),
            0);
}

// ---- what cannot run

TEST_F(SwapRun, WithoutRoomForTheImageNothingRuns) {
  WithoutEms();
  struct Case {
    const char* name;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"", "no EMS and no file"},
      {"NODIR\\SWAP.TMP", "the file cannot be created"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunSwapping([&] {
                FakeChild child;
                EXPECT_EQ(RunChildSwapped("CHILD.EXE", false, c.name), kNoSwapSpace) << c.why;
                EXPECT_TRUE(child.Calls().empty()) << c.why;
                // The failed attempt to create the file must not stay behind as a pending I/O
                // error.
                EXPECT_EQ(rtl::IOResult(), 0) << c.why;
              }),
              0);
    EXPECT_EQ(Files(), std::set<std::string>{});
  }
}

TEST_F(SwapRun, SpaceIsReservedOnceAndNeverForAnEmptyImage) {
  EXPECT_EQ(RunSwapping([] {
              // An image that ends where it starts has no bytes to save, so the reservation is
              // refused. The later calls show that a second reservation is refused while one is
              // held, and accepted again after the release.
              EXPECT_FALSE(ReserveSwapSpace(rtl::ImageStart(), "SWAP.TMP"));
              EXPECT_TRUE(ReserveSwapSpace(rtl::HeapPtr(), "SWAP.TMP"));
              EXPECT_FALSE(ReserveSwapSpace(rtl::HeapPtr(), "SWAP.TMP"));
              ReleaseSwapSpace();
              EXPECT_TRUE(ReserveSwapSpace(rtl::HeapPtr(), "SWAP.TMP"));
              ReleaseSwapSpace();
            }),
            0);
}

TEST_F(SwapRun, TakenNamesAreNeverWrittenOverOrFollowed) {
  WithoutEms();
  PutHostFile("SWAP.TMP", "someone else's");
  // An existence test that follows links would call this name free, and creating a file through it
  // would make "elsewhere".
  fs::create_symlink(Folder() / "elsewhere", Folder() / "LINK.TMP");  // leads nowhere yet
  for (const char* taken : {"SWAP.TMP", "LINK.TMP"}) {
    EXPECT_EQ(RunSwapping([&] {
                std::string nameDuring;
                std::set<std::string> filesDuring;
                FakeChild child([&](const ExecCall&) {
                  nameDuring = SwapState.SwapFileName;
                  filesDuring = Files();
                  return 0;
                });
                EXPECT_EQ(RunChildSwapped("CHILD.EXE", false, taken), 0) << taken;
                // A taken name does not stop the run; the runner chooses another name for its
                // file, and the callback reads it from SwapState.
                EXPECT_NE(nameDuring, taken);
                EXPECT_EQ(nameDuring.size(), 12u) << nameDuring;  // eight letters and ".TMP"
                EXPECT_TRUE(filesDuring.count(nameDuring)) << nameDuring;
              }),
              0);
    EXPECT_EQ(HostFile(Folder() / "SWAP.TMP"), "someone else's");
    // The link's target would exist now if the swap file had been created through it.
    EXPECT_FALSE(fs::exists(Folder() / "elsewhere"));
    EXPECT_EQ(Files(), (std::set<std::string>{"LINK.TMP", "SWAP.TMP"}));
  }
}

TEST_F(SwapRun, ImageThatCannotBeWrittenRunsNothing) {
  WithoutEms();
  EXPECT_EQ(RunSwapping([this] {
              FakeChild child;
              // The image is far larger than 1000 bytes, so a write comes back short as on a full
              // disk, and the run has to stop before EXEC and remove its file.
              child.LimitWrites(1000);
              EXPECT_EQ(RunChildSwapped("CHILD.EXE", false, "SWAP.TMP"), kSwapFailed);
              EXPECT_TRUE(child.Calls().empty());
              EXPECT_EQ(Files(), std::set<std::string>{});
            }),
            0);
}

TEST_F(SwapRun, BlockThatCannotBeShrunkRunsNothingAndKeepsTheImage) {
  EXPECT_EQ(RunSwapping([] {
              FillImage(5);
              const std::vector<uint8_t> image = ImageBytes();
              // DOS keeps a block's control record in the paragraph just before it, so the
              // program's own record is one segment below its PSP.
              const uint32_t mcb = pc::Linear(uint16_t(rtl::PspSegment() - 1), 0);
              const uint8_t signature = pc::M().Peek(mcb);
              pc::M().Poke(mcb, 'X');  // a broken memory chain
              FakeChild child;
              EXPECT_EQ(RunChildSwapped("CHILD.EXE", false, "SWAP.TMP"), kSwapFailed);
              // The signature is put back right after the call, so the program goes on and ends
              // with an intact memory chain.
              pc::M().Poke(mcb, signature);
              EXPECT_TRUE(child.Calls().empty());
              EXPECT_TRUE(ImageBytes() == image);
            }),
            0);
}

TEST_F(SwapRun, ChildThatCannotStartGivesDosError) {
  // DOS's codes for file not found, not enough memory and bad format. Each must come back
  // unchanged both as the result and in DosError.
  for (const uint16_t error : {2, 8, 11}) {
    EXPECT_EQ(RunSwapping([error] {
                FillImage(6);
                const std::vector<uint8_t> image = ImageBytes();
                FakeChild child([error](const ExecCall&) { return error; });
                EXPECT_EQ(RunChildSwapped("CHILD.EXE", false, "SWAP.TMP"), error);
                EXPECT_EQ(rtl::DosError, error);
                EXPECT_TRUE(ImageBytes() == image);
                EXPECT_EQ(SwapState.InEms, 0);
              }),
              0);
  }
}

// What cannot be brought back ends the program with exit code 1; its exit chain still gives the
// swap space back.
TEST_F(SwapRun, MemoryThatCannotBeBroughtBackEndsTheProgramWithCodeOne) {
  struct Case {
    bool ems;
    const char* what;
    std::function<void(const fs::path& folder)> child;
  };
  // A request for FFFFh paragraphs cannot be met, and DOS answers with the size of the largest
  // free block in BX. The second call takes exactly that block, so the program's own block cannot
  // grow back to its old size.
  const auto takeTheMemory = [](const fs::path&) {
    pc::Regs r;
    r.ah = 0x48;
    r.bx = 0xFFFF;
    r = rtl::CallDos(r);
    r.ah = 0x48;  // BX: the largest block there is
    rtl::CallDos(r);
  };
  // Each case breaks one thing the return depends on: the memory the image goes back to, the pages
  // that hold it, or the contents of the file.
  const std::vector<Case> cases = {
      {true, "block taken by the child", takeTheMemory},
      {false, "block taken by the child", takeTheMemory},
      {true, "pages freed by the child", [](const fs::path&) { Ems(0x4500, SwapState.EmsHandle); }},
      {false, "file emptied by the child", [](const fs::path& folder) { fs::resize_file(folder / "SWAP.TMP", 0); }},
  };
  for (const Case& c : cases) {
    Setting("TAVOLIN_EMS_KB", c.ems ? "1024" : "0");
    uint16_t handlesAtEnd = 0, handlesAtStart = 0;
    bool reached = false;
    EXPECT_EQ(Run([&] {
                handlesAtStart = EmsOpenHandles();
                // Set before InitSwapRun, so the runner's exit procedure is placed in front and
                // has released its pages when the handles are counted.
                rtl::ExitProc = [&] { handlesAtEnd = EmsOpenHandles(); };  // runs after the swap runner's
                InitSwapRun();
                FakeChild child([&](const ExecCall&) {
                  c.child(Folder());
                  return 0;
                });
                RunChildSwapped("CHILD.EXE", false, "SWAP.TMP");
                // RunChildSwapped must not return here, because the program's memory is no longer
                // whole; the flag shows that it ended the program instead.
                reached = true;
              }),
              1)
        << c.what;
    EXPECT_FALSE(reached) << c.what;
    EXPECT_EQ(Files(), std::set<std::string>{}) << c.what;
    if (c.ems) {
      EXPECT_EQ(handlesAtEnd, handlesAtStart) << c.what;
    }
  }
}

TEST_F(SwapRun, ExitProcedureGivesBackWhatIsReserved) {
  for (const bool ems : {true, false}) {
    Setting("TAVOLIN_EMS_KB", ems ? "1024" : "0");
    uint16_t handlesAtEnd = 0, handlesAtStart = 0;
    EXPECT_EQ(Run([&] {
                handlesAtStart = EmsOpenHandles();
                rtl::ExitProc = [&] { handlesAtEnd = EmsOpenHandles(); };
                InitSwapRun();
                ASSERT_TRUE(ReserveSwapSpace(rtl::HeapPtr(), "SWAP.TMP"));
                // Reserving is enough to create the file, before any byte of the image is written.
                EXPECT_EQ(Files().size(), ems ? 0u : 1u);
                // Halt leaves the body without a call to ReleaseSwapSpace, so only the exit chain
                // can give the pages or the file back.
                rtl::Halt(3);
              }),
              3);
    EXPECT_EQ(Files(), std::set<std::string>{});
    EXPECT_EQ(handlesAtEnd, handlesAtStart);
  }
}

// ---- Ctrl-Break and Ctrl-C

TEST_F(SwapRun, ChildFindsBreakAndCtrlCIgnoredAndTheProgramGetsItsOwnHandlersBack) {
  EXPECT_EQ(RunSwapping([] {
              FakeChild child([](const ExecCall&) {
                EXPECT_EQ(rtl::GetIntVec(0x1B), SwapState.IgnoreBreakToken);
                EXPECT_EQ(rtl::GetIntVec(0x23), SwapState.IgnoreBreakToken);
                // Ctrl-C typed while the child reads the console: DOS raises INT 23h, which
                // returns, and the read starts over.
                StoreKey(0x2E03);
                // An 'x' (scan 2Dh, character 78h) waits behind the Ctrl-C. Getting it from the
                // read shows that the read went on after INT 23h.
                StoreKey(0x2D78);
                pc::Regs r;
                r.ah = 0x01;
                r = rtl::CallDos(r);
                EXPECT_EQ(r.al, 'x');
                // The child leaves its own handler in the Break vector, so the program finds
                // ownBreak again only if the runner restores it.
                rtl::SetIntVec(0x1B, pc::M().RegisterHandler([](pc::Regs&) {}));  // the child's own
                return 0;
              });
              // Two separate handlers, so that vectors put back in each other's place would be
              // noticed.
              const pc::FarPtr ownBreak = pc::M().RegisterHandler([](pc::Regs&) {});
              const pc::FarPtr ownCtrlC = pc::M().RegisterHandler([](pc::Regs&) {});
              rtl::SetIntVec(0x1B, ownBreak);
              rtl::SetIntVec(0x23, ownCtrlC);
              EXPECT_EQ(RunChildSwapped("CHILD.EXE", false, "SWAP.TMP"), 0);
              EXPECT_EQ(child.Calls().size(), 1u);
              EXPECT_EQ(rtl::GetIntVec(0x1B), ownBreak);
              EXPECT_EQ(rtl::GetIntVec(0x23), ownCtrlC);
            }),
            0);
}

}  // namespace
