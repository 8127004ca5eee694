// The picture kit on DOS inside a program: pictures read from files of the current directory,
// buffers in DOS memory blocks and in swap files of the disk swap.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/pc/machine.h"
#include "platform/picture/kit.h"
#include "platform/picture/pixel_store.h"
#include "platform/picture/screen.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/memory_layout.h"
#include "tests/support/picture_test_support.h"
#include "tests/support/program_fixture.h"

namespace {

using namespace picture;
namespace fs = std::filesystem;
using picture_test::ScreenPixel;

constexpr int16_t kMemory = 0, kDisk = 2;

pcx::Image Picture(int width, int height, uint32_t seed) {
  pcx::Image image = picture_test::RandomImage(width, height, 16, seed);
  image.palette = pcx::StandardPalette();
  return image;
}

struct KitFiles : rtl_test::ProgramTest {
  // Runs the body as a program in the 640 x 350 graphics mode with the kit started.
  void RunWithKit(const std::function<void()>& body) {
    EXPECT_EQ(Run([&] {
                pc::Regs r;
                r.ax = 0x0010;
                pc::M().Intr(0x10, r);
                ASSERT_EQ(KitInit(), kKitOk);
                body();
              }),
              0);
  }

  // Writes the image as a picture file of the current directory under its name.
  static void Put(const std::string& name, const pcx::Image& image, pcx::Format format = pcx::Format::kPlanes4) {
    const std::vector<uint8_t> bytes = pcx::EncodePcx(image, format);
    PutHostFile(name, std::string(bytes.begin(), bytes.end()));
  }

  // The swap files of a folder that still have their names.
  static std::vector<std::string> NamedSwapFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".SWP") names.push_back(e.path().filename().string());
    return names;
  }

  // The swap files of a folder that this process holds open with their names gone, sorted: the
  // kit's swap files while their buffers exist. A killed program leaves nothing of them behind.
  static std::vector<std::string> HeldSwapFiles(const fs::path& folder) {
    std::vector<std::string> names;
    const std::string deleted = " (deleted)";
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      const std::string target = fs::read_symlink(e.path(), ec).string();
      if (ec || !target.ends_with(".SWP" + deleted)) continue;
      const fs::path file = target.substr(0, target.size() - deleted.size());
      if (file.parent_path() == fs::canonical(folder)) names.push_back(file.filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> SwapFiles() const {
    EXPECT_TRUE(NamedSwapFiles(Folder()).empty());
    return HeldSwapFiles(Folder());
  }

  static uint8_t Pixel(const KitBuffer& b, int x, int y) {
    const auto store = OpenPixelStore(pc::M(), *LoadDescriptor(b), 0, std::nullopt);
    uint8_t c = 0xFF;
    EXPECT_TRUE(store && store->ReadPixels(y, x, 1, &c));
    return c;
  }

  // The largest DOS memory block to be had, in paragraphs.
  static uint16_t LargestBlock() {
    pc::Regs r;
    r.ah = 0x48;
    r.bx = 0xFFFF;
    return rtl::CallDos(r).bx;
  }

  // Gives DOS back the program's block above 1000 bytes past the heap's top, as the picture
  // element does while it shows a picture.
  static void TrimProgramBlock() {
    const uint32_t top = pc::LinearOf(rtl::HeapPtr()) + 1000;
    pc::Regs r;
    r.ah = 0x4A;
    r.es = rtl::PspSegment();
    r.bx = uint16_t((top - pc::Linear(rtl::PspSegment(), 0) + 15) / 16);
    ASSERT_FALSE(rtl::CallDos(r).Carry());
    rtl::SetHeapEnd(pc::MakeFar(uint16_t(pc::Linear(rtl::PspSegment(), 0) / 16 + r.bx), 0));
  }
};

TEST_F(KitFiles, ShowsAPictureFileClippedAtTheScreen) {
  const pcx::Image image = Picture(30, 20, 1);
  Put("pm.pcx", image);
  RunWithKit([&] {
    const pc::EgaState& ega = pc::M().Shared().ega;
    ASSERT_EQ(KitShowPcxFile("pm.pcx", -5, 340, 0), kKitOk);
    for (int y = 330; y < 350; ++y)
      for (int x = 0; x < 40; ++x) {
        const int px = x + 5, py = y - 340;
        const bool inside = px < 30 && py >= 0;
        ASSERT_EQ(ScreenPixel(ega, PageOffset(0), x, y), inside ? image.pixels[size_t(py * 30 + px)] : 0)
            << x << "," << y;
      }
    ASSERT_EQ(KitShowPcxFile("PM.PCX", 600, 0, 1), kKitOk);
    EXPECT_EQ(ScreenPixel(ega, PageOffset(1), 600, 0), image.pixels[0]);
  });
}

// A picture's colours come from its file alone: under palette registers that show other
// colours (a blue or light grey background, every register reversed) its pixels keep the
// indices of the default colours they were drawn in, and the registers stay as they were.
TEST_F(KitFiles, PicturesShowByTheDefaultColoursWhateverThePaletteRegistersHold) {
  pcx::Image image = Picture(32, 4, 6);
  image.pixels[0] = 0;  // black, light grey and dark grey among them
  image.pixels[1] = 7;
  image.pixels[2] = 8;
  Put("pm.pcx", image);
  struct Case {
    const char* what;
    std::array<uint8_t, 16> registers;
  };
  std::array<uint8_t, 16> blue = kDefaultEgaPalette, grey = kDefaultEgaPalette, reversed;
  blue[0] = 0x01;
  grey[0] = 0x07;
  for (size_t i = 0; i < 16; ++i) reversed[i] = kDefaultEgaPalette[15 - i];
  const Case cases[] = {{"default", kDefaultEgaPalette}, {"blue background", blue}, {"light grey background", grey},
                        {"reversed", reversed}};
  for (const Case& c : cases) {
    RunWithKit([&] {
      pc::EgaState& ega = pc::M().Shared().ega;
      std::copy(c.registers.begin(), c.registers.end(), ega.palette);
      ASSERT_EQ(KitShowPcxFile("pm.pcx", 8, 8, 0), kKitOk);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 32; ++x)
          ASSERT_EQ(ScreenPixel(ega, PageOffset(0), 8 + x, 8 + y), image.pixels[size_t(y * 32 + x)]) << c.what;
      EXPECT_TRUE(std::equal(c.registers.begin(), c.registers.end(), ega.palette)) << c.what;
    });
  }
}

TEST_F(KitFiles, ReadsHeadersAndDisplayTypesOfFiles) {
  pcx::Image wide = Picture(640, 200, 2);
  wide.xmin = 10;
  Put("wide.pcx", wide);
  Put("full.pcx", Picture(640, 350, 3));
  RunWithKit([&] {
    PcxHeader h{};
    ASSERT_EQ(KitReadPcxHeader("wide.pcx", h), kKitOk);
    EXPECT_EQ(h.xmin, 10);
    EXPECT_EQ(h.xmax, 649);
    EXPECT_EQ(h.ymax, 199);
    EXPECT_EQ(h.planes, 4);
    EXPECT_EQ(h.bitsPerPixel, 1);
    EXPECT_EQ(KitFileDisplayType("WIDE.PCX"), 3);
    EXPECT_EQ(KitFileDisplayType("full.pcx"), 5);
    EXPECT_EQ(KitFileDisplayType("missing.pcx"), kKitFileError);
    EXPECT_EQ(KitReadPcxHeader("missing.pcx", h), kKitFileError);
    EXPECT_EQ(KitShowPcxFile(std::string("full.pcx\0x", 10), 0, 0, 0), kKitFileError);  // a NUL in the name
  });
}

TEST_F(KitFiles, PicturesAreOpenedReadOnly) {
  Put("locked.pcx", Picture(8, 8, 4));
  ASSERT_EQ(chmod((Folder() / "locked.pcx").c_str(), 0444), 0);
  RunWithKit([] { EXPECT_EQ(KitShowPcxFile("locked.pcx", 0, 0, 0), kKitOk); });
}

TEST_F(KitFiles, DamagedFilesAreRefused) {
  std::vector<uint8_t> bytes = pcx::EncodePcx(Picture(50, 40, 5), pcx::Format::kPlanes4);
  bytes.resize(bytes.size() / 2);
  PutHostFile("half.pcx", std::string(bytes.begin(), bytes.end()));
  RunWithKit([] {
    EXPECT_EQ(KitShowPcxFile("half.pcx", 0, 0, 0), kKitBadPicture);
    TrimProgramBlock();
    KitBuffer b{};
    ASSERT_EQ(KitCreateBuffer(kMemory, b, 5, 50, 40), kKitOk);
    EXPECT_EQ(KitLoadPcx("half.pcx", b, 0, 0), kKitBadPicture);
    KitFreeBuffer(b);
  });
}

// A picture decoded into the host's memory shows as the same picture loaded into a buffer of its
// size and shown from there: the same pixels on the same page and the same results, for every
// format (colours mapped or kept), windows cut at every edge or refused, and a damaged picture.
TEST_F(KitFiles, ADecodedPictureShowsAsItsLoadedBufferDoes) {
  Put("planes.pcx", Picture(37, 23, 7));
  pcx::Image mono = picture_test::RandomImage(37, 23, 2, 8);
  mono.palette = {{0, 0, 0}, {255, 255, 255}};
  Put("mono.pcx", mono, pcx::Format::kMono);
  pcx::Image byte = picture_test::RandomImage(37, 23, 256, 9);
  for (int i = 0; i < 256; ++i) byte.palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
  Put("byte.pcx", byte, pcx::Format::kByte);
  std::vector<uint8_t> cut = pcx::EncodePcx(Picture(37, 23, 10), pcx::Format::kPlanes4);
  cut.resize(cut.size() - 40);
  PutHostFile("cut.pcx", std::string(cut.begin(), cut.end()));
  Put("large.pcx", Picture(2000, 1000, 11));
  struct Case {
    const char* file;
    int16_t srcX, srcY, dstX, dstY, x2, y2, page;
  };
  const Case cases[] = {
      {"planes.pcx", 0, 0, 0, 0, 639, 349, 0},     {"planes.pcx", 0, 0, 8, 16, 639, 349, 1},
      {"planes.pcx", 3, 2, 101, 50, 120, 60, 0},   {"planes.pcx", 5, 1, 630, 345, 639, 349, 0},
      {"planes.pcx", 36, 22, 3, 3, 639, 349, 0},   {"planes.pcx", 37, 0, 0, 0, 639, 349, 0},
      {"planes.pcx", 0, 0, 20, 20, 10, 30, 0},     {"planes.pcx", 0, 0, 700, 10, 800, 20, 0},
      {"mono.pcx", 1, 0, 13, 7, 639, 349, 0},      {"byte.pcx", 2, 3, 5, 6, 30, 349, 0},
      {"byte.pcx", 0, 0, 0, 0, 639, 349, 1},       {"cut.pcx", 0, 0, 0, 0, 639, 349, 0},
      {"missing.pcx", 0, 0, 0, 0, 639, 349, 0},
  };
  RunWithKit([&] {
    TrimProgramBlock();
    pc::EgaState& ega = pc::M().Shared().ega;
    DecodedPicture decoded;
    int drawn = 0;  // cases that put any pixel on the screen
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.file << " from " << c.srcX << "," << c.srcY << " at " << c.dstX << ","
                                      << c.dstY << " page " << c.page);
      std::memset(ega.planes, 0, sizeof ega.planes);
      KitBuffer b{};
      ASSERT_EQ(KitCreateBuffer(kMemory, b, 5, 37, 23), kKitOk);
      const int16_t loaded = KitLoadPcx(c.file, b, 0, 0);
      const int16_t shown = loaded == kKitOk ? KitDisplayBuffer(b, c.srcX, c.srcY, c.dstX, c.dstY, c.x2, c.y2, c.page)
                                             : int16_t(1);
      KitFreeBuffer(b);
      std::vector<uint8_t> expected(&ega.planes[0][0], &ega.planes[0][0] + sizeof ega.planes);
      drawn += std::any_of(expected.begin(), expected.end(), [](uint8_t v) { return v != 0; });
      std::memset(ega.planes, 0, sizeof ega.planes);
      EXPECT_EQ(KitDecodePcx(c.file, decoded), loaded);
      if (loaded == kKitOk) {
        EXPECT_EQ(KitDisplayDecoded(decoded, c.srcX, c.srcY, c.dstX, c.dstY, c.x2, c.y2, c.page), shown);
      }
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), &ega.planes[0][0]));
    }
    EXPECT_EQ(drawn, 8);
    EXPECT_EQ(KitDecodePcx("large.pcx", decoded), kKitNoMemory);
  });
}

TEST_F(KitFiles, MemoryBuffersNeedTheProgramToLeaveDosMemory) {
  const pcx::Image image = Picture(12, 9, 6);
  Put("p.pcx", image);
  RunWithKit([&] {
    KitBuffer b{};
    EXPECT_EQ(KitCreateBuffer(kMemory, b, 5, 10, 8), kKitNoMemory);  // the program holds it all
    TrimProgramBlock();
    const uint16_t largest = LargestBlock();
    ASSERT_EQ(KitCreateBuffer(kMemory, b, 5, 10, 8), kKitOk);
    EXPECT_LT(LargestBlock(), largest);
    ASSERT_EQ(KitLoadPcx("p.pcx", b, 3, 2), kKitOk);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool inside = x >= 3 && y >= 2;
        ASSERT_EQ(Pixel(b, x, y), inside ? image.pixels[size_t((y - 2) * 12 + x - 3)] : 0) << x << "," << y;
      }
    EXPECT_EQ(KitLoadPcx("p.pcx", b, 10, 0), kKitBadArgument);
    EXPECT_EQ(KitFreeBuffer(b), kKitOk);
    EXPECT_EQ(LargestBlock(), largest);
    EXPECT_EQ(KitFreeBuffer(b), kKitNotBuffer);
  });
}

TEST_F(KitFiles, TheSwapFileExistsExactlyWhileItsBufferDoes) {
  const pcx::Image image = Picture(30, 20, 7);
  Put("d.pcx", image);
  RunWithKit([&] {
    KitBuffer a{}, b{};
    EXPECT_EQ(KitCreateBuffer(kDisk, a, 5, 20, 10), kKitNoDiskSwap);
    ASSERT_EQ(KitStartDiskSwap("", 0), kKitOk);
    EXPECT_EQ(KitDiskSwapActive(), kKitOk);
    ASSERT_EQ(KitCreateBuffer(kDisk, a, 5, 30, 20), kKitOk);
    EXPECT_EQ(SwapFiles(), std::vector<std::string>{"KIT00000.SWP"});

    ASSERT_EQ(KitLoadPcx("d.pcx", a, 0, 0), kKitOk);
    ASSERT_EQ(KitDisplayBuffer(a, 0, 0, 100, 100, 639, 349, 0), kKitOk);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x)
        ASSERT_EQ(ScreenPixel(pc::M().Shared().ega, 0, 100 + x, 100 + y), image.pixels[size_t(y * 30 + x)]);

    ASSERT_EQ(KitCreateBuffer(kDisk, b, 5, 15, 10), kKitOk);
    ASSERT_EQ(KitScaleBuffer(a, b), kKitOk);  // disk to disk
    ASSERT_EQ(KitDisplayBuffer(b, 1, 1, 0, 0, 0, 0, 0), kKitOk);
    EXPECT_EQ(ScreenPixel(pc::M().Shared().ega, 0, 0, 0), image.pixels[size_t(3 * 30 + 3)]);
    EXPECT_EQ(SwapFiles().size(), 2u);
    EXPECT_EQ(KitFreeBuffer(a), kKitOk);
    EXPECT_EQ(SwapFiles().size(), 1u);
    EXPECT_EQ(KitEndDiskSwap(0), kKitOk);
    EXPECT_TRUE(SwapFiles().empty());
    EXPECT_EQ(KitDiskSwapActive(), kKitNoDiskSwap);
    EXPECT_EQ(KitDisplayBuffer(b, 0, 0, 0, 0, 10, 10, 0), kKitNotBuffer);  // its swap file has gone
  });
}

TEST_F(KitFiles, TheSwapGoesWhereItsPathSaysAndNeverThroughALink) {
  fs::create_directory(Folder() / "swap");
  const fs::path link = Folder() / "swap" / "KIT00000.SWP", target = Folder() / "target";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  Put("s.pcx", Picture(64, 64, 8));
  std::string dosFolder = "C:" + (Folder() / "swap").string();
  std::replace(dosFolder.begin(), dosFolder.end(), '/', '\\');
  RunWithKit([&] {
    ASSERT_EQ(KitStartDiskSwap(dosFolder, 0), kKitOk);
    KitBuffer b{};
    ASSERT_EQ(KitCreateBuffer(kDisk, b, 5, 64, 64), kKitOk);
    ASSERT_EQ(KitLoadPcx("s.pcx", b, 0, 0), kKitOk);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(HeldSwapFiles(Folder() / "swap"), std::vector<std::string>{"KIT00001.SWP"});
    EXPECT_EQ(NamedSwapFiles(Folder() / "swap"), std::vector<std::string>{"KIT00000.SWP"});  // the link
    KitEndDiskSwap(0);
    EXPECT_TRUE(HeldSwapFiles(Folder() / "swap").empty());
    EXPECT_TRUE(fs::is_symlink(link));
  });
}

TEST_F(KitFiles, TheProgramsEndDeletesTheSwapFilesLeft) {
  RunWithKit([] {
    ASSERT_EQ(KitStartDiskSwap("", 0), kKitOk);
    KitBuffer b{};
    ASSERT_EQ(KitCreateBuffer(kDisk, b, 5, 40, 40), kKitOk);
  });
  EXPECT_TRUE(SwapFiles().empty());
}

TEST_F(KitFiles, NoSwapFileWithoutRoomOnTheDisk) {
  setenv("TAVOLIN_DISK_FREE", "C=1000", 1);
  RunWithKit([&] {
    ASSERT_EQ(KitStartDiskSwap("", 0), kKitOk);
    KitBuffer b{};
    EXPECT_EQ(KitCreateBuffer(kDisk, b, 5, 640, 350), kKitDiskError);
    EXPECT_TRUE(SwapFiles().empty());
  });
  unsetenv("TAVOLIN_DISK_FREE");
}

}  // namespace
