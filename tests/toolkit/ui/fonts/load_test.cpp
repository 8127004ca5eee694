// Loading fonts: reload and reset rules, font selection, names, the heap tables, refused files.

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/dos/host_stamp.h"
#include "platform/rtl/files.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "tests/toolkit/ui/fonts/stroke_font_fixture.h"

namespace {

using namespace toolkit;
using strokefont_test::StrokeFontTest;

// tiny.chr: 42 characters from 20h, 120 bytes of strokes.
constexpr uint32_t kTinyCount = 42;
constexpr uint32_t kTinyStrokes = 120;
// Offsets take 2 * 42 = 84 bytes, rounded to 88; widths take 42, rounded to 48; strokes take 120
// as they are. Together that is 256.
constexpr uint32_t kTinyHeap = 88 + 48 + 120;  // the three tables, each rounded to 8 bytes

// These are the values a reset must give; the two scales are compared exactly, which works because
// 1.0 is exact in a Real48.
void ExpectReset() {
  EXPECT_EQ(TextAngle, 0);
  EXPECT_EQ(TextHorizJust, 0);
  EXPECT_EQ(TextVertJust, 2);
  EXPECT_EQ(TextXScale, rtl::ToReal48(1.0));
  EXPECT_EQ(TextYScale, rtl::ToReal48(1.0));
}

// Each of the five settings gets a value other than its reset value, so a test can tell settings
// that were kept from settings that were reset.
void ChangeSettings() {
  SetTextAngle(30);
  SetStrokeJustify(1, 1);
  SetTextScale(rtl::ToReal48(2.5), rtl::ToReal48(0.5));
}

using Loading = StrokeFontTest;

TEST_F(Loading, TheSameNameAgainDoesNothing) {
  Run([] {
    LoadStrokeFont("trip");
    EXPECT_EQ(CurrentFontName, "TRIP.CHR");
    // An unchanged address and unchanged free memory alone could also come from freeing and
    // loading again into the same place. The settings checked below would not survive that.
    const pc::FarPtr strokes = StrokeData;
    const uint32_t free = rtl::MemAvail();
    ChangeSettings();
    LoadStrokeFont("trip");
    LoadStrokeFont("TRIP.CHR");
    EXPECT_EQ(StrokeData, strokes);
    EXPECT_EQ(rtl::MemAvail(), free);
    EXPECT_EQ(TextAngle, 30);
    EXPECT_EQ(TextXScale, R(2.5));
    EXPECT_EQ(TextYScale, R(0.5));
    EXPECT_EQ(TextHorizJust, 1);
    EXPECT_EQ(TextVertJust, 1);
  });
}

TEST_F(Loading, AnotherStrokedFontResetsTheSettingsFirst) {
  Run([] {
    LoadStrokeFont("trip.chr");
    ChangeSettings();
    LoadStrokeFont("litt");
    EXPECT_EQ(CurrentFontName, "LITT.CHR");
    EXPECT_EQ(StrokeFontHeader.top, 7);
    ExpectReset();
  });
}

TEST_F(Loading, TheBuiltInFontAllocatesNothingAndLeavingItKeepsTheSettings) {
  Run([] {
    const uint32_t free = rtl::MemAvail();
    LoadStrokeFont("default");
    EXPECT_EQ(CurrentFontName, "DEFAULT.CHR");
    EXPECT_EQ(rtl::MemAvail(), free);
    const graph::TextSettings text = graph::GetTextSettings();
    EXPECT_EQ(text.font, graph::kDefaultFont);
    EXPECT_EQ(text.direction, graph::kHorizontal);
    EXPECT_EQ(text.charSize, 1);
    ChangeSettings();
    // Going from the built-in font to a stroked one skips the reset that a change between two
    // stroked fonts makes, so the angle 30 and the scale 2.5 carry over.
    LoadStrokeFont("tiny");
    EXPECT_EQ(CurrentFontName, "TINY.CHR");
    EXPECT_EQ(TextAngle, 30);
    EXPECT_EQ(TextXScale, R(2.5));
  });
}

TEST_F(Loading, TablesLiveOnTheHeapUntilFreed) {
  Run([] {
    const uint32_t free = rtl::MemAvail();
    LoadStrokeFont("tiny");
    EXPECT_EQ(StrokeFontHeader.count, kTinyCount);
    EXPECT_EQ(StrokeFontHeader.first, 0x20);
    EXPECT_EQ(StrokeFontHeader.top, 10);
    EXPECT_EQ(StrokeFontHeader.descender, -4);
    EXPECT_EQ(StrokeDataSize, kTinyStrokes);
    EXPECT_EQ(rtl::MemAvail(), free - kTinyHeap);
    // The width table is indexed by character code less the first code, 20h, so 'A' (41h) is entry
    // 33.
    EXPECT_EQ(rtl::HeapBytes(GlyphWidths, kTinyCount)['A' - 0x20], 10);
    ChangeSettings();
    FreeStrokeFont();
    EXPECT_EQ(CurrentFontName, "");
    EXPECT_EQ(rtl::MemAvail(), free);
    ExpectReset();
    FreeStrokeFont();  // nothing loaded: nothing happens
    EXPECT_EQ(rtl::MemAvail(), free);
  });
}

TEST_F(Loading, AFailedOpenLeavesNoFontNoPendingResultAndThePreviousFontFreed) {
  Run([] {
    const uint32_t free = rtl::MemAvail();
    LoadStrokeFont("tiny");
    // The free memory is compared with its value from before tiny was loaded, so the failed load
    // must also have given back tiny's 256 bytes. Reading IOResult here would show an open error
    // that was left pending.
    LoadStrokeFont("missing");
    EXPECT_EQ(CurrentFontName, "");
    EXPECT_EQ(rtl::MemAvail(), free);
    EXPECT_EQ(rtl::IOResult(), 0);
    EXPECT_EQ(rtl::FileMode, 2);
  });
}

// The dot in "sub.dir" belongs to the folder and must not count as an extension, so "sub.dir\tiny"
// still gets .CHR. The copy named tiny.fnt shows that an extension already given is kept.
TEST_F(Loading, NamesAreUpperCasedAndGetTheExtensionWhenTheFilePartHasNone) {
  std::filesystem::create_directory(Path("sub.dir"));
  std::filesystem::copy_file(Path("tiny.chr"), Path("sub.dir/tiny.chr"));
  std::filesystem::copy_file(Path("tiny.chr"), Path("sub.dir/tiny.fnt"));
  Run([] {
    const struct {
      const char* given;
      const char* loaded;
    } names[] = {
        {"tiny", "TINY.CHR"},
        {"Tiny.Chr", "TINY.CHR"},
        {"sub.dir\\tiny", "SUB.DIR\\TINY.CHR"},
        {"sub.dir\\tiny.fnt", "SUB.DIR\\TINY.FNT"},
    };
    for (const auto& n : names) {
      // Without this the second name would prove nothing: "Tiny.Chr" also becomes TINY.CHR, and
      // loading the current name again does nothing.
      FreeStrokeFont();
      LoadStrokeFont(n.given);
      EXPECT_EQ(CurrentFontName, n.loaded) << n.given;
    }
  });
}

TEST_F(Loading, AReadOnlyFontLoads) {
  // FileMode 2 asks for reading and writing, which a write-protected file can refuse. The load has
  // to get by with reading and leave FileMode at 2 for the rest of the program.
  ASSERT_EQ(chmod(Path("tiny.chr").c_str(), 0444), 0);
  Run([] {
    LoadStrokeFont("tiny");
    EXPECT_EQ(CurrentFontName, "TINY.CHR");
    EXPECT_EQ(rtl::FileMode, 2);
  });
}

using Selecting = StrokeFontTest;

// The scale is the size divided by 4, so 4 gives 1.0 and 6 gives 1.5. Direction 1 becomes an angle
// of 90 degrees when the font is newly loaded.
TEST_F(Selecting, TripVerticalAtSizeFour) {
  Run([] {
    SelectFont(1, 1, 4);
    EXPECT_EQ(CurrentFontName, "TRIP.CHR");
    EXPECT_EQ(TextXScale, R(1.0));
    EXPECT_EQ(TextYScale, R(1.0));
    EXPECT_EQ(TextAngle, 90);
    SelectFont(1, 0, 6);  // the same font: only the scales change, the angle stays
    EXPECT_EQ(TextXScale, R(1.5));
    EXPECT_EQ(TextAngle, 90);
  });
}

// Size 0 gives 0 / 4 = 0 for both scales. Since leaving the built-in font does not reset the
// settings, tiny starts with these zeros.
TEST_F(Selecting, BuiltInAtSizeZeroGivesScalesZeroThatTheNextFontKeeps) {
  Run([] {
    SelectFont(0, 0, 0);
    EXPECT_EQ(CurrentFontName, "DEFAULT.CHR");
    EXPECT_EQ(TextXScale, R(0.0));
    EXPECT_EQ(TextYScale, R(0.0));
    LoadStrokeFont("tiny");
    EXPECT_EQ(TextXScale, R(0.0));
    EXPECT_EQ(TextYScale, R(0.0));
  });
}

TEST_F(Selecting, BuiltInTakesDirectionAndSize) {
  Run([] {
    SelectFont(0, 1, 2);
    const graph::TextSettings text = graph::GetTextSettings();
    EXPECT_EQ(text.direction, graph::kVertical);
    EXPECT_EQ(text.charSize, 2);
    EXPECT_EQ(TextXScale, R(0.5));
    EXPECT_EQ(TextAngle, 90);
  });
}

// Index 10 must be turned away before anything is touched: font, scale and angle all stay as they
// were.
TEST_F(Selecting, AnIndexAboveNineDoesNothing) {
  Run([] {
    LoadStrokeFont("tiny");
    ChangeSettings();
    SelectFont(10, 0, 4);
    EXPECT_EQ(CurrentFontName, "TINY.CHR");
    EXPECT_EQ(TextXScale, R(2.5));
    EXPECT_EQ(TextAngle, 30);
  });
}

using Settings = StrokeFontTest;

// Each argument is judged by itself. The 3 is ignored while the 1 beside it is taken, and later
// the 2 is taken while the 7 is ignored. The horizontal 0 seen first is the value from the reset
// in Run.
TEST_F(Settings, JustificationTakesOnlyValuesUpToTwoAndTheLibraryFollows) {
  Run([] {
    SetStrokeJustify(3, 1);
    EXPECT_EQ(TextHorizJust, 0);
    EXPECT_EQ(TextVertJust, 1);
    SetStrokeJustify(2, 7);
    EXPECT_EQ(TextHorizJust, 2);
    EXPECT_EQ(TextVertJust, 1);
    EXPECT_EQ(graph::GetTextSettings().horiz, 2);
    EXPECT_EQ(graph::GetTextSettings().vert, 1);
  });
}

// Integer division would turn 1/4, 1/3 and 2/3 into 0, so these ratios show that the quotient is
// formed as a real.
TEST_F(Settings, ScaleRatiosDivideAsReals) {
  Run([] {
    SetTextScaleRatio(3, 2, 1, 4);
    EXPECT_EQ(TextXScale, R(1.5));
    EXPECT_EQ(TextYScale, R(0.25));
    SetTextScaleRatio(1, 3, 2, 3);
    EXPECT_EQ(TextXScale, R(1.0 / 3));
    EXPECT_EQ(TextYScale, R(2.0 / 3));
  });
  // A zero denominator ends the program with run-time error 200, which Run returns as the exit
  // code. The capture has to start before Run, because the message goes to stderr while the
  // program is ending.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run([] { SetTextScaleRatio(1, 0, 1, 1); }), 200);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("run-time error 200"), std::string::npos);
}

// ---- files the renderer refuses or reads only as far as they go

using HostileFonts = StrokeFontTest;

// tiny.chr with its bytes changed by edit.
std::string Edited(std::string bytes, const std::function<void(std::string&)>& edit) {
  // The string was passed by value, so the caller's copy of tiny.chr stays intact and can serve as
  // the base of further variants.
  edit(bytes);
  return bytes;
}
// The low byte goes first: 40000 is 9C40h and is stored as 40h, 9Ch. Two existing bytes are
// overwritten, so at + 1 must lie inside the string.
void Put16(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = char(value & 0xFF);
  bytes[at + 1] = char(value >> 8);
}
// The character count is a 16-bit value at 129. From 144 on come 2 bytes of offset for each
// character, then 1 byte of width each, then the strokes: 144 + 3 * 42 = 270. The offset of 'A' is
// entry 33, at 144 + 66 = 210.
constexpr size_t kCountAt = 129;
constexpr size_t kOffsetsAt = 144;
constexpr size_t kStrokesAt = kOffsetsAt + 3 * kTinyCount;
constexpr size_t kOffsetOfA = kOffsetsAt + 2 * ('A' - 0x20);

// A font file that has stood a while is kept after its first load. Each load after it makes the
// same heap tables, and a file written anew since (another 'A', the same size) loads as it is
// now, just after the change and a while after it.
TEST_F(HostileFonts, AFontLoadedAgainIsItsFileAsItIsNow) {
  const std::string tiny = FileBytes("tiny.chr");
  // Exchanging the stroke offsets of 'A' and 'B' makes 'A' draw the strokes of 'B'. The file keeps
  // its size, so the size cannot give the change away.
  const std::string swapped = Edited(tiny, [&](std::string& b) {
    b.replace(kOffsetOfA, 2, tiny, kOffsetOfA + 2, 2);
    b.replace(kOffsetOfA + 2, 2, tiny, kOffsetOfA, 2);
  });
  PutFile("again.chr", tiny);
  // The file must be older than kSettled at its first load, or the case of a font kept after
  // loading would not be reached.
  std::this_thread::sleep_for(dos::kSettled + std::chrono::milliseconds(200));
  Run([&] {
    LoadStrokeFont("again");
    const auto drawA = [] { StrokeOutTextXY(100, 100, "A"); };
    const strokefont_test::Picture a = Drawn(drawA), b = Drawn([] { StrokeOutTextXY(100, 100, "B"); });
    // If both letters looked alike, the comparisons after the swap would hold even for stale
    // strokes.
    ASSERT_NE(a, b);
    const pc::FarPtr strokes = StrokeData;
    const uint32_t free = rtl::MemAvail();
    FreeStrokeFont();
    LoadStrokeFont("again");
    EXPECT_EQ(StrokeData, strokes);
    EXPECT_EQ(rtl::MemAvail(), free);
    EXPECT_EQ(Drawn(drawA), a);
    FreeStrokeFont();
    // The font is freed before this, since a load under the current name would do nothing. The
    // load that follows meets a file written only a moment ago.
    PutFile("again.chr", swapped);
    LoadStrokeFont("again");
    EXPECT_EQ(Drawn(drawA), b);
    FreeStrokeFont();
    // Now the rewritten file gets time to settle as well, so the last load covers the swapped font
    // at an age at which it may be kept.
    std::this_thread::sleep_for(dos::kSettled + std::chrono::milliseconds(200));
    LoadStrokeFont("again");
    EXPECT_EQ(Drawn(drawA), b);
    EXPECT_EQ(rtl::IOResult(), 0);
  });
}

TEST_F(HostileFonts, RefusedOrReadWithinTheFile) {
  const std::string tiny = FileBytes("tiny.chr");
  // 40000 characters: the offsets would need more than one heap block.
  std::string wide(kOffsetsAt + 3 * 40000 + 2, '\0');
  // Only the header comes from tiny; the tables stay zero. The file is long enough for 40000
  // characters, so it is the size of the offset table, 80000 bytes, that gets it refused and not a
  // lack of data.
  wide.replace(0, kOffsetsAt, tiny, 0, kOffsetsAt);
  Put16(wide, kCountAt, 40000);
  // The cuts fall on the borders of the layout: 143 bytes is one short of a header, 144 with count
  // 0 is a valid empty font, and 270 has both tables but no strokes. In lastbyte 'A' starts at
  // byte 119 of 120, where a two-byte step no longer fits, so it draws nothing while 'B' is
  // unaffected.
  const struct {
    const char* name;
    std::string bytes;  // empty: the fixture of that name made at build time
    bool loads, drawsA, drawsB;
  } fonts[] = {
      {"badshort.chr", {}, false, false, false},
      {"badcount.chr", {}, false, false, false},
      {"badoffs.chr", {}, false, false, false},
      {"badterm.chr", {}, true, true, true},
      {"header.chr", tiny.substr(0, kOffsetsAt - 1), false, false, false},
      {"nothing.chr", Edited(tiny.substr(0, kOffsetsAt), [](std::string& b) { Put16(b, kCountAt, 0); }), true, false, false},
      {"nostroke.chr", tiny.substr(0, kStrokesAt), false, false, false},
      {"huge.chr", Edited(tiny, [](std::string& b) { Put16(b, kCountAt, 0xFFFF); }), false, false, false},
      {"wide.chr", wide, false, false, false},
      {"lastbyte.chr", Edited(tiny, [](std::string& b) { Put16(b, kOffsetOfA, kTinyStrokes - 1); }), true, false, true},
  };
  // Entries without bytes are skipped because the fixture's constructor has already copied those
  // files into the folder.
  for (const auto& font : fonts)
    if (!font.bytes.empty()) PutFile(font.name, font.bytes);
  Run([&] {
    const uint32_t free = rtl::MemAvail();
    for (const auto& font : fonts) {
      SCOPED_TRACE(font.name);
      LoadStrokeFont(font.name);
      EXPECT_EQ(!CurrentFontName.empty(), font.loads);
      // A refusal may come after some tables have been allocated; the free memory shows that those
      // were given back too.
      if (!font.loads) {
        EXPECT_EQ(rtl::MemAvail(), free);
      }
      EXPECT_EQ(rtl::IOResult(), 0);
      // After a refused load there is no current font, so drawing must leave the page blank
      // instead of using strokes of the font before it.
      EXPECT_EQ(Drawn([] { StrokeOutTextXY(100, 100, "A"); }).Lit() != 0, font.drawsA);
      EXPECT_EQ(Drawn([] { StrokeOutTextXY(100, 100, "B"); }).Lit() != 0, font.drawsB);
      FreeStrokeFont();
      EXPECT_EQ(rtl::MemAvail(), free);
    }
  });
}

// With no characters both letters are skipped and the width is 0. The height comes from the header
// alone, 10 - (-4) = 14, so it does not need any glyph.
TEST_F(HostileFonts, AnEmptyFontMeasuresNothing) {
  PutFile("nothing.chr", Edited(FileBytes("tiny.chr").substr(0, kOffsetsAt), [](std::string& b) { Put16(b, kCountAt, 0); }));
  Run([] {
    LoadStrokeFont("nothing");
    EXPECT_EQ(StrokeTextWidth("AB"), 0);
    EXPECT_EQ(StrokeTextHeight("AB"), 14);
  });
}

TEST_F(HostileFonts, StrokesWithoutAnEndStepStopAtTheEndOfTheData) {
  Run([&] {
    LoadStrokeFont("badterm");
    ASSERT_EQ(StrokeDataSize, kTinyStrokes - 2);
    // Whatever follows the data in the heap is a draw step far up and right.
    uint8_t* padding = rtl::HeapBytes(StrokeData, kTinyStrokes);
    // The 118 bytes of data sit in a heap block rounded up to 120. The last two bytes are
    // therefore in the block but not in the data, and reading them as a step would show in the
    // picture.
    padding[kTinyStrokes - 2] = padding[kTinyStrokes - 1] = 0xBF;
    const pc::FarPtr next = rtl::GetMem(64);
    std::fill_n(rtl::HeapBytes(next, 64), 64, uint8_t(0xBF));
    // 'I', the last character, lost its end step.
    EXPECT_EQ(Drawn([] { DrawGlyph(100, 100, 'I'); }), Drawn([] { Polyline({{102, 100}, {102, 90}}); }));
  });
}

TEST_F(HostileFonts, TablesThatDoNotFitTheHeapAreRefused) {
  Run([] {
    while (rtl::MaxAvail() > rtl::kLargestHeapBlock + 88 + 48) rtl::GetMem(rtl::kLargestHeapBlock);
    // Room for the offsets and widths, not for the strokes.
    rtl::GetMem(rtl::MaxAvail() - (88 + 48));
    // Exactly 136 bytes are left, so the offsets and widths fit and the 120 bytes of strokes do
    // not. Finding the same 136 in one piece after the load shows that both tables were released.
    ASSERT_EQ(rtl::MaxAvail(), 88u + 48);
    LoadStrokeFont("tiny");
    EXPECT_EQ(CurrentFontName, "");
    EXPECT_EQ(rtl::MaxAvail(), 88u + 48);
  });
}

}  // namespace
