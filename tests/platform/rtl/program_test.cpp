/*
 * Runs whole programs through the fixture's Run, which takes a body and its parameters and returns
 * the exit code. The bodies look at what a program finds around it: memory layout, parameters,
 * caption, clock, interrupt vectors and DOS services. Ending the body, by returning, Halt or
 * RunError, starts the exit chain, which can still change the code. Host environment variables act
 * as settings, so the tests set them before Run and remove them afterwards.
 */
#include "platform/rtl/program.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/pc/machine.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/memory_layout.h"
#include "platform/rtl/parameters.h"
#include "platform/rtl/random.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/vectors.h"
#include "tests/support/program_fixture.h"

namespace {

using Program = rtl_test::ProgramTest;

// Installs an exit procedure the way a module chains one.
void Chain(std::string& order, const std::string& name, const std::function<void()>& work = {}) {
  // The previous procedure is copied to shared storage owned by the new one, so it outlives this
  // call. The string is held by reference and must outlive the run.
  auto saved = std::make_shared<rtl::ExitProcedure>(rtl::ExitProc);
  rtl::ExitProc = [saved, &order, name, work] {
    rtl::ExitProc = *saved;
    order += name + std::to_string(rtl::ExitCode) + " ";
    if (work) work();
  };
}

TEST_F(Program, ExitChainRunsInReverseAfterTheBody) {
  std::string order;
  EXPECT_EQ(Run([&] {
              Chain(order, "a");
              Chain(order, "b", [] { rtl::Halt(9); });
              Chain(order, "c");
              order += "body ";
              rtl::Halt(5);
            }),
            9);
  // Halt(5) starts the chain with code 5, seen by c and b; b then halts with 9, so a sees 9 and
  // Run returns it.
  EXPECT_EQ(order, "body c5 b5 a9 ");
}

TEST_F(Program, NormalEndIsExitCodeZero) {
  std::string order;
  // A body that simply returns runs the chain too, with code 0.
  EXPECT_EQ(Run([&] { Chain(order, "a"); }), 0);
  EXPECT_EQ(order, "a0 ");
}

TEST_F(Program, RunErrorWritesItsLineThenEndsAfterTheChain) {
  std::string order;
  testing::internal::CaptureStderr();
  const int code = Run([&] {
    Chain(order, "a");
    rtl::RunError(204);
  });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "run-time error 204\n");
  EXPECT_EQ(code, 204);
  EXPECT_EQ(order, "a204 ");
}

TEST_F(Program, MemoryLayoutAndHeap) {
  Run([] {
    // The other addresses are checked against this one: image and heap start at fixed offsets in
    // the block, and the heap ends where the block does.
    const uint32_t block = rtl::BlockLinear(0);
    EXPECT_EQ(pc::LinearOf(rtl::ImageStart()), block + rtl::kImageStartOffset);
    EXPECT_EQ(pc::LinearOf(rtl::HeapOrg()), block + rtl::kHeapOffset);
    EXPECT_EQ(pc::LinearOf(rtl::HeapEnd()), block + rtl::ProgramBlockBytes());
    EXPECT_EQ(rtl::HeapPtr(), rtl::HeapOrg());
    EXPECT_GT(rtl::MaxAvail(), 400000u);  // the rest of 640 KB
    EXPECT_LE(pc::LinearOf(rtl::HeapEnd()), 0xA0000u);
    // The word is little-endian, so 20CDh is the bytes CDh 20h in memory.
    EXPECT_EQ(pc::M().PeekW(block), 0x20CD);  // the PSP starts with INT 20h
  });
}

TEST_F(Program, ParametersInDosForm) {
  Run(
      [] {
        EXPECT_EQ(rtl::ParamCount(), 2);
        const std::string path = rtl::ParamStr(0);
        EXPECT_EQ(path.substr(path.size() - 9), "\\TEST.EXE");
        EXPECT_EQ(path.substr(1, 2), ":\\");
        EXPECT_EQ(rtl::ParamStr(1), "-t500");
        EXPECT_EQ(rtl::ParamStr(2).substr(1, 2), ":\\");  // a host path, through the drive mapping
        // An index past the last parameter gives an empty string, not an error.
        EXPECT_EQ(rtl::ParamStr(3), "");
      },
      {"-t500", Folder().string()});
}

// What the window's title shows of the program: its name, then its parameters, a path by its
// last part; a caption too long for the program's entry is cut at a whole character.
TEST_F(Program, TheCaptionNamesTheProgramAndItsParameters) {
  // Each Cyrillic letter is two bytes in UTF-8, so 60 of them are 120 bytes and a cut by bytes
  // could fall inside a letter.
  const std::string longWord(60, 'x'), longCyrillic = [] {
    std::string s;
    for (int i = 0; i < 60; ++i) s += "ж";
    return s;
  }();
  // The caption holds at most 95 bytes. Two long words would need 126 and are cut at exactly 95.
  // In the last case TEST, the space and the a take 6 bytes and 44 letters take 88, making 94; the
  // 95th byte would be half a letter, so it is left off.
  const struct {
    std::vector<std::string> parameters;
    std::string caption;
  } cases[] = {
      {{}, "TEST"},
      {{"-t500", "film.glb"}, "TEST -t500 film.glb"},
      {{"C:\\FILMS\\DEMO.GLB", "3"}, "TEST DEMO.GLB 3"},
      {{"Ёлка"}, "TEST Ёлка"},
      {{longWord, longWord}, ("TEST " + longWord + " " + longWord).substr(0, 95)},
      {{"a" + longCyrillic}, "TEST a" + longCyrillic.substr(0, 88)},  // not into the 45th letter
  };
  for (const auto& c : cases) {
    std::string caption;
    Run([&] { caption = pc::M().Shared().programs[pc::M().Slot()].caption; }, c.parameters);
    EXPECT_EQ(caption, c.caption);
  }
  std::string hostPath;
  Run([&] { hostPath = pc::M().Shared().programs[pc::M().Slot()].caption; }, {(Folder() / "film.glb").string()});
  EXPECT_EQ(hostPath, "TEST film.glb");  // the DOS form of a host path, by its last part
}

TEST_F(Program, RandomizeRepeatsOnTheVirtualClock) {
  std::vector<uint16_t> first, second;
  uint32_t laterSeed[2] = {};
  // Two complete runs of the same program. Each draws twenty numbers, lets the clock move on and
  // seeds again, and both runs must agree in every number and in the later seed.
  for (auto* run : {&first, &second}) {
    Run([&] {
      rtl::Randomize();
      for (int i = 0; i < 20; ++i) run->push_back(rtl::Random(1000));
      const uint32_t seed = rtl::RandSeed;
      pc::M().Delay(1000);
      rtl::Randomize();
      laterSeed[run == &second] = rtl::RandSeed;
      EXPECT_NE(rtl::RandSeed, seed);  // the clock moved
    });
  }
  EXPECT_EQ(first, second);
  EXPECT_EQ(laterSeed[0], laterSeed[1]);
}

TEST_F(Program, VectorsTakenOverAndSwapped) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run([] {
              const pc::FarPtr own = rtl::GetIntVec(0x00);
              // The segment of the vector combines a fixed token with the program's slot, which
              // tells whose handler it is.
              EXPECT_EQ(pc::SegOf(own), pc::kMachineTokenSegment | pc::M().Slot());  // this program's handler
              rtl::SwapVectors();
              EXPECT_NE(rtl::GetIntVec(0x00), own);
              // Swapping a second time restores the program's own handler. It has to be in place
              // for the interrupt below to end the program with 200.
              rtl::SwapVectors();
              EXPECT_EQ(rtl::GetIntVec(0x00), own);
              pc::Regs r;
              rtl::Intr(0x00, r);  // the divide error
            }),
            200);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "run-time error 200\n");
}

TEST_F(Program, RefusedSettingEndsBeforeAnythingRuns) {
  bool ran = false;
  // Set before Run, because settings are read before the body starts; a value that cannot be used
  // gives exit code 125 and the body is never called.
  setenv("TAVOLIN_EMS_KB", "lots", 1);
  testing::internal::CaptureStderr();
  const int code = Run([&] { ran = true; });
  const std::string err = testing::internal::GetCapturedStderr();
  // Removed before the checks and before the next setting is tried, so that each refusal has a
  // single cause.
  unsetenv("TAVOLIN_EMS_KB");
  EXPECT_EQ(code, 125);
  EXPECT_FALSE(ran);
  // Searching backwards from position 0 can match just at the start, so this tests that the
  // message begins with the program's name.
  EXPECT_EQ(err.rfind("rtl_test_program: ", 0), 0u) << err;
  EXPECT_NE(err.find("TAVOLIN_EMS_KB"), std::string::npos) << err;

  setenv("TAVOLIN_MACHINE", "x9", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run([&] { ran = true; }), 125);
  testing::internal::GetCapturedStderr();
  unsetenv("TAVOLIN_MACHINE");
  EXPECT_FALSE(ran);
}

using DosServices = rtl_test::ProgramTest;

TEST_F(DosServices, FindFirstAndNextListTheFolder) {
  PutHostFile("ONE.TXT", "1");
  PutHostFile("TWO.TXT", "22");
  PutHostFile("OTHER.DAT", "");
  Run([] {
    rtl::SearchRec found;
    std::vector<std::string> names;
    rtl::FindFirst("*.TXT", rtl::kArchive, found);
    // The outcome is reported through DosError, which has to be read after each call and before
    // found is used. The loop ends with 18 once no more files match.
    while (rtl::DosError == 0) {
      names.push_back(found.name + ":" + std::to_string(found.size));
      rtl::FindNext(found);
    }
    EXPECT_EQ(rtl::DosError, 18);
    // Sorted because the order in which the folder is listed is not part of what is tested.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ONE.TXT:1", "TWO.TXT:2"}));
    rtl::FindFirst("*.XYZ", rtl::kAnyFile, found);
    EXPECT_NE(rtl::DosError, 0);
  });
}

TEST_F(DosServices, AttributesDiskAndEnvironment) {
  PutHostFile("A.TXT", "x");
  setenv("TAVOLIN_DISK_FREE", "C=123456", 1);
  Run([] {
    EXPECT_EQ(rtl::GetFAttr("A.TXT") & rtl::kDirectory, 0);
    EXPECT_EQ(rtl::DosError, 0);
    rtl::SetFAttr("A.TXT", rtl::kHidden);
    EXPECT_EQ(rtl::GetFAttr("A.TXT") & rtl::kHidden, rtl::kHidden);
    rtl::GetFAttr("NONE.TXT");
    EXPECT_EQ(rtl::DosError, 2);
    // Drives are numbered from 1, so 3 is C: and 26 is Z:, for which -1 is expected as there is no
    // such drive here.
    EXPECT_EQ(rtl::DiskFree(3), 123456);  // C:, exactly the setting
    EXPECT_EQ(rtl::DiskFree(26), -1);
    EXPECT_GT(rtl::DiskSize(3), 0);
    // Names are looked up without regard to case, and an unknown one gives an empty string.
    EXPECT_EQ(rtl::GetEnv("comspec"), rtl::GetEnv("COMSPEC"));
    EXPECT_NE(rtl::GetEnv("COMSPEC").find("COMMAND"), std::string::npos);
    EXPECT_EQ(rtl::GetEnv("NO_SUCH_VARIABLE"), "");
    const rtl::DosDate date = rtl::GetDate();
    // Constant values can be expected because the program sees the virtual clock and not the
    // host's.
    EXPECT_EQ(date.year, 1995);
    EXPECT_EQ(date.month, 9);
    EXPECT_EQ(rtl::GetTime().hour, 9);
    // A program that cannot be started leaves its reason in DosError and the caller carries on.
    rtl::Exec("C:\\NO\\SUCH.EXE", "1 2");
    EXPECT_NE(rtl::DosError, 0);
  });
  unsetenv("TAVOLIN_DISK_FREE");
}

}  // namespace
