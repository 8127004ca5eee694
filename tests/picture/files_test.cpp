// The picture kit on DOS: pictures read from files, buffers in DOS memory blocks and in swap
// files of the disk swap.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos.h"
#include "platform/ems/ems.h"
#include "platform/pc/virtual_clock.h"
#include "platform/rtl/exit_chain.h"
#include "platform/picture/kit.h"
#include "platform/picture/pixel_store.h"
#include "platform/picture/screen.h"
#include "tests/picture/picture_test_support.h"

namespace {

using namespace picture;
namespace fs = std::filesystem;
using picture_test::ScreenPixel;

// First argument of KitCreateBuffer: whether the buffer lives in a DOS memory block or in a swap
// file.
constexpr int16_t kMemory = 0, kDisk = 2;

// Each test gets a new temporary folder, which the machine sees as drive D:, and a machine with
// the kit already initialised. The clock is declared before the machine, which is given a pointer
// to it, so it is destroyed after the machine.
struct KitFiles : ::testing::Test {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m;
  std::string folder;

  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template must be a writable array.
    char name[] = "/tmp/picture_files_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    Start({});
  }
  void TearDown() override {
    // The machine goes before its folder, so it cannot still be using files there when they are
    // removed.
    m.reset();
    fs::remove_all(folder);
  }

  // A test may call this a second time to go on with a machine of other settings; the old one is
  // destroyed first, so that two machines do not exist at once. The map gives the free space by
  // drive letter.
  void Start(std::map<char, uint64_t> diskFree) {
    m.reset();
    pc::Settings settings;
    settings.drives = {{'C', "/"}, {'D', folder}};
    settings.diskFree = std::move(diskFree);
    m = pc::Machine::Create(settings, &clock);
    ems::Install(*m);
    dos::Install(*m);
    std::copy(kDefaultEgaPalette.begin(), kDefaultEgaPalette.end(), m->Shared().ega.palette);
    ASSERT_EQ(KitInit(), kKitOk);
  }

  // Writes the image as a picture file of the folder; its DOS name.
  std::string Put(const std::string& name, const pcx::Image& image, pcx::Format format = pcx::Format::kPlanes4) {
    const std::vector<uint8_t> bytes = pcx::EncodePcx(image, format);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its name is returned.
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                std::streamsize(bytes.size()));
    return "D:\\" + name;
  }

  std::vector<std::string> SwapFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".SWP") names.push_back(e.path().filename().string());
    return names;
  }

  // Needs a live buffer, since the descriptor is used without a check. A failed read leaves 0xFF,
  // which no 16-colour pixel can equal. ReadPixels takes the row before the column.
  uint8_t Pixel(const KitBuffer& b, int x, int y) {
    const auto d = LoadDescriptor(b);
    const auto store = OpenPixelStore(*m, *d, 0, std::nullopt);
    uint8_t c = 0xFF;
    EXPECT_TRUE(store && store->ReadPixels(y, x, 1, &c));
    return c;
  }

  // The largest DOS memory block to be had, in paragraphs.
  uint16_t LargestBlock() {
    // INT 21h AH=48h for FFFFh paragraphs asks for more than DOS can have; the call fails,
    // allocates nothing and returns the size of the largest free block in BX.
    pc::Regs r;
    r.ah = 0x48;
    r.bx = 0xFFFF;
    m->Intr(0x21, r);
    return r.bx;
  }
};

pcx::Image Picture(int width, int height, uint32_t seed) {
  pcx::Image image = picture_test::RandomImage(width, height, 16, seed);
  image.palette = pcx::StandardPalette();
  return image;
}

TEST_F(KitFiles, ShowsAPictureFileClippedAtTheScreen) {
  const pcx::Image image = Picture(30, 20, 1);
  const std::string name = Put("pm.pcx", image);
  ASSERT_EQ(KitShowPcxFile(name, -5, 340, 0), kKitOk);
  for (int y = 330; y < 350; ++y)
    for (int x = 0; x < 40; ++x) {
      // Screen pixel (0, 340) must show picture pixel (5, 0), and from x = 25 on, where px reaches
      // 30, the screen stays 0. The rows 330 to 339 show that nothing is drawn above the picture.
      const int px = x + 5, py = y - 340;
      const bool inside = px < 30 && py >= 0;
      ASSERT_EQ(ScreenPixel(m->Shared().ega, PageOffset(0), x, y), inside ? image.pixels[size_t(py * 30 + px)] : 0)
          << x << "," << y;
    }
  ASSERT_EQ(KitShowPcxFile(name, 600, 0, 1), kKitOk);
  EXPECT_EQ(ScreenPixel(m->Shared().ega, PageOffset(1), 600, 0), image.pixels[0]);
}

TEST_F(KitFiles, ReadsHeadersAndDisplayTypesOfFiles) {
  PcxHeader h{};
  pcx::Image image = Picture(640, 200, 2);
  // The picture is 640 wide, so a left edge of 10 puts the right one at 10 + 640 - 1 = 649.
  image.xmin = 10;
  ASSERT_EQ(KitReadPcxHeader(Put("wide.pcx", image), h), kKitOk);
  EXPECT_EQ(h.xmin, 10);
  EXPECT_EQ(h.xmax, 649);
  EXPECT_EQ(h.ymax, 199);
  EXPECT_EQ(h.planes, 4);
  EXPECT_EQ(h.bitsPerPixel, 1);
  // The type follows the picture's size and not its right edge: 640 x 200 gives 3 although xmax is
  // 649. The file was written in lower case, so the lookup on the drive must ignore case.
  EXPECT_EQ(KitFileDisplayType("D:\\WIDE.PCX"), 3);
  EXPECT_EQ(KitFileDisplayType(Put("full.pcx", Picture(640, 350, 3))), 5);
  EXPECT_EQ(KitFileDisplayType("D:\\MISSING.PCX"), kKitFileError);
  EXPECT_EQ(KitReadPcxHeader("D:\\MISSING.PCX", h), kKitFileError);
  // The length 13 keeps the NUL and the X in the string. FULL.PCX exists, so a name cut at the NUL
  // would open it and succeed.
  EXPECT_EQ(KitShowPcxFile(std::string("D:\\FULL.PCX\0X", 13), 0, 0, 0), kKitFileError);  // a NUL in the name
}

TEST_F(KitFiles, PicturesAreOpenedReadOnly) {
  const std::string name = Put("locked.pcx", Picture(8, 8, 4));
  // With mode 0444 an open that asked for write access would fail for an ordinary user.
  ASSERT_EQ(chmod((folder + "/locked.pcx").c_str(), 0444), 0);
  EXPECT_EQ(KitShowPcxFile(name, 0, 0, 0), kKitOk);
}

TEST_F(KitFiles, DamagedFilesAreRefused) {
  std::vector<uint8_t> bytes = pcx::EncodePcx(Picture(50, 40, 5), pcx::Format::kPlanes4);
  // The cut falls behind the 128-byte header, so the header reads well and the pixel data ends
  // early.
  bytes.resize(bytes.size() / 2);
  std::ofstream(folder + "/half.pcx", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              std::streamsize(bytes.size()));
  EXPECT_EQ(KitShowPcxFile("D:\\HALF.PCX", 0, 0, 0), kKitBadPicture);
  KitBuffer b{};
  ASSERT_EQ(KitCreateBuffer(kMemory, b, 5, 50, 40), kKitOk);
  // Loading into a buffer must report the same error as drawing straight to the screen.
  EXPECT_EQ(KitLoadPcx("D:\\HALF.PCX", b, 0, 0), kKitBadPicture);
  KitFreeBuffer(b);
}

TEST_F(KitFiles, LoadsIntoMemoryBuffersAtAPlaceAndClips) {
  const pcx::Image image = Picture(12, 9, 6);
  const std::string name = Put("p.pcx", image);
  KitBuffer b{};
  // Measured before the buffer exists, to show at the end that freeing it gives the whole block
  // back.
  const uint16_t largest = LargestBlock();
  ASSERT_EQ(KitCreateBuffer(kMemory, b, 5, 10, 8), kKitOk);
  EXPECT_LT(LargestBlock(), largest);
  ASSERT_EQ(KitLoadPcx(name, b, 3, 2), kKitOk);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      // The 12 x 9 picture placed at (3, 2) keeps 7 columns and 6 rows in the 10 x 8 buffer:
      // buffer pixel (9, 7) is picture pixel 5 * 12 + 6 = 66. The cells left of it and above it
      // must read 0.
      const bool inside = x >= 3 && y >= 2;
      ASSERT_EQ(Pixel(b, x, y), inside ? image.pixels[size_t((y - 2) * 12 + x - 3)] : 0) << x << "," << y;
    }
  // Column 10 is the first one outside the buffer: a place beyond it is an error, not a picture
  // clipped to nothing.
  EXPECT_EQ(KitLoadPcx(name, b, 10, 0), kKitBadArgument);
  EXPECT_EQ(KitFreeBuffer(b), kKitOk);
  EXPECT_EQ(LargestBlock(), largest);
}

TEST_F(KitFiles, MemoryBufferWhenDosHasNoneLargeEnough) {
  pc::Regs r;
  r.ah = 0x48;
  r.bx = uint16_t(LargestBlock() - 100);  // leaves 1600 bytes
  m->Intr(0x21, r);
  ASSERT_FALSE(r.Carry());
  KitBuffer b{};
  EXPECT_EQ(KitCreateBuffer(kMemory, b, 5, 640, 350), kKitNoMemory);
  // A failed creation leaves no buffer behind, so there is nothing to free.
  EXPECT_EQ(KitFreeBuffer(b), kKitNotBuffer);
}

TEST_F(KitFiles, TheSwapFileExistsExactlyWhileItsBufferDoes) {
  KitBuffer a{}, b{};
  // A disk buffer needs the swap started first.
  EXPECT_EQ(KitCreateBuffer(kDisk, a, 5, 20, 10), kKitNoDiskSwap);
  ASSERT_EQ(KitStartDiskSwap("D:\\", 0), kKitOk);
  EXPECT_EQ(KitDiskSwapActive(), kKitOk);
  ASSERT_EQ(KitCreateBuffer(kDisk, a, 5, 30, 20), kKitOk);
  EXPECT_EQ(SwapFiles().size(), 1u);

  const pcx::Image image = Picture(30, 20, 7);
  ASSERT_EQ(KitLoadPcx(Put("d.pcx", image), a, 0, 0), kKitOk);
  ASSERT_EQ(KitDisplayBuffer(a, 0, 0, 100, 100, 639, 349, 0), kKitOk);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(ScreenPixel(m->Shared().ega, 0, 100 + x, 100 + y), image.pixels[size_t(y * 30 + x)]);

  ASSERT_EQ(KitCreateBuffer(kDisk, b, 5, 15, 10), kKitOk);
  ASSERT_EQ(KitScaleBuffer(a, b), kKitOk);  // disk to disk
  EXPECT_EQ(SwapFiles().size(), 2u);
  // Freeing one buffer deletes its own file and leaves the other's.
  EXPECT_EQ(KitFreeBuffer(a), kKitOk);
  EXPECT_EQ(SwapFiles().size(), 1u);
  // Ending the swap also deletes the file of b, which was not freed.
  EXPECT_EQ(KitEndDiskSwap(0), kKitOk);
  EXPECT_TRUE(SwapFiles().empty());
  EXPECT_EQ(KitDiskSwapActive(), kKitNoDiskSwap);
  EXPECT_EQ(KitDisplayBuffer(b, 0, 0, 0, 0, 10, 10, 0), kKitNotBuffer);  // its swap file has gone
}

TEST_F(KitFiles, TheSwapGoesToTheCurrentDirectoryAndNeverThroughALink) {
  pc::Regs r;
  // AH=0Eh selects the default drive, counting A: as 0, so 3 makes the test folder's drive
  // current.
  r.ah = 0x0E;
  r.dl = 3;  // D:
  m->Intr(0x21, r);
  const std::string target = folder + "/target";
  // The link takes the first swap name and points to a file that does not exist. Writing through
  // it would create the target; instead the next number, KIT00001, must be used, and ending the
  // swap must delete that file alone.
  ASSERT_EQ(symlink(target.c_str(), (folder + "/KIT00000.SWP").c_str()), 0);
  ASSERT_EQ(KitStartDiskSwap("", 0), kKitOk);
  KitBuffer b{};
  ASSERT_EQ(KitCreateBuffer(kDisk, b, 5, 64, 64), kKitOk);
  ASSERT_EQ(KitLoadPcx(Put("s.pcx", Picture(64, 64, 8)), b, 0, 0), kKitOk);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::exists(folder + "/KIT00001.SWP"));
  KitEndDiskSwap(0);
  EXPECT_FALSE(fs::exists(folder + "/KIT00001.SWP"));
  // is_symlink looks at the link itself, where exists would follow it to the missing target.
  EXPECT_TRUE(fs::is_symlink(folder + "/KIT00000.SWP"));
}

TEST_F(KitFiles, TheProgramsEndDeletesTheSwapFilesLeft) {
  ASSERT_EQ(KitStartDiskSwap("D:\\", 0), kKitOk);
  KitBuffer b{};
  ASSERT_EQ(KitCreateBuffer(kDisk, b, 5, 40, 40), kKitOk);
  ASSERT_EQ(SwapFiles().size(), 1u);
  // The swap is not ended by a call here: the exit chain alone must remove the file.
  m->SetTerminating();
  rtl::RunExitChain();
  EXPECT_TRUE(SwapFiles().empty());
}

TEST_F(KitFiles, NoSwapFileWithoutRoomOnTheDisk) {
  // A 640 x 350 buffer of 16 colours takes 112000 bytes, far beyond the 1000 free. Starting the
  // swap still succeeds; the shortage shows at the creation, which must leave no partial file.
  Start({{'D', 1000}});
  ASSERT_EQ(KitStartDiskSwap("D:\\", 0), kKitOk);
  KitBuffer b{};
  EXPECT_EQ(KitCreateBuffer(kDisk, b, 5, 640, 350), kKitDiskError);
  EXPECT_TRUE(SwapFiles().empty());
}

}  // namespace
