// fuzz_seeds OUT: the seed inputs of every fuzz target, made by the project's fixture tools (the
// frame assembler and film writer, the font maker's fonts, the PCX and dBASE writers, the
// exercise pictures, the screen-file writer of the toolkit) into OUT/NAME_fuzz/. scripts/fuzz
// --seeds merges them into the committed corpora.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/virtual_clock.h"
#include "platform/rtl/program.h"
#include "platform/rtl/real48.h"
#include "tests/exercises/variable_records.h"
#include "tests/fuzz/fuzz_folder.h"
#include "tests/fuzz/show_fixtures.h"
#include "toolkit/services/screen/screen_files.h"
#include "tools/dbfwrite/dbf_writer.h"
#include "tools/dbfwrite/description.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"
#include "tools/pcx/pcx_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Absolute, because ScreenSeeds changes the current directory and the makers after it still write
// here.
fs::path gOut;

std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A file that can't be opened reads as an empty string; no error is raised.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Seed("dbf", "memo", ...) writes OUT/dbf_fuzz/memo. A second seed of the same target and name
// replaces the first.
void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path folder = gOut / (target + "_fuzz");
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

// ---- frames and films

// Records of every kind that name the fixture files the frame targets' folder holds.
constexpr const char* kFixtureFrame = R"frame(font "litt.chr"
text-height 24
char "Ж" 100 60
table "T.DBF" [0 1 2 3 4] 1 10 20 30
text-file 300 40 600 200 "T.TXT"
picture "P.PCX" 40 80 1.0
picture-effect "P.PCX" 100 100 0.5 3 1
melody 1.0 2 2 30 "M.MEL"
frame-link 0 0 100 50 "F.FRM"
trailing-block 2 14
)frame";

std::string Frame(const std::string& text) { return Str(frameasm::Assemble(text)); }

void FrameSeeds() {
  const fs::path source = TAVOLIN_SOURCE_DIR;
  // Keyed by file name without extension. The film seeds below take "records" and "title" from
  // here, so demo/frames must hold files of those names: operator[] would quietly give an empty
  // frame for a missing one.
  std::map<std::string, std::string> frames;
  for (const auto& entry : fs::directory_iterator(source / "demo/frames"))
    frames[entry.path().stem().string()] = Frame(ReadFile(entry.path()));
  frames["every_record"] = Frame(ReadFile(source / "tests/player/drawing/every_record.txt"));
  frames["fixtures"] = Frame(kFixtureFrame);
  frames["cut"] = Frame(std::string(kFixtureFrame) + "cut 100\n");
  for (const auto& [name, bytes] : frames) Seed("frame", name, bytes);

  // The names include a repeated one, an empty one and one in a subfolder. In each film seed the
  // frame is the first part and the film the second.
  const std::string film = Str(frameasm::WriteFilm({"F.FRM", "MISSING.FRM", "", "F.FRM", "SUB\\F.FRM"}));
  const std::string shortFilm = Str(frameasm::WriteFilm({"F.FRM", "F.FRM"}, {.last_record_bytes = 20}));
  Seed("film", "records", fuzz::JoinParts({frames["records"], film}));
  Seed("film", "title", fuzz::JoinParts({frames["title"], shortFilm}));
  Seed("film", "fixtures", fuzz::JoinParts({frames["fixtures"], film}));
  Seed("film", "no_header", fuzz::JoinParts({"\x04", film}));
}

// ---- fonts, pictures, screen files

void FontSeeds() {
  for (const auto& entry : fs::directory_iterator(TAVOLIN_FONTS_DIR))
    if (entry.path().extension() == ".chr") Seed("chr", entry.path().filename().string(), ReadFile(entry.path()));
}

void PictureSeeds() {
  // Diagonal bands three pixels wide that shift every two rows: x = 7, y = 4 gives 2 + 2 = colour
  // 4. Pixels are pushed row by row, so the image holds exactly w * h of them.
  const auto stripes = [](int w, int h, int colours) {
    pcx::Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.pixels.push_back(uint8_t((x / 3 + y / 2) % colours));
    return image;
  };
  // A width of 41 leaves one pixel in the sixth byte of each plane's row, so the reader meets a
  // partly used byte; 33 does the same for the mono picture.
  pcx::Image planes = stripes(41, 23, 16);
  planes.palette = pcx::StandardPalette();
  Seed("pcx", "planes4", Str(pcx::EncodePcx(planes, pcx::Format::kPlanes4)));
  pcx::Image placed = planes;
  // The picture then covers columns 600 to 640, one past the last column (639) of the screen that
  // ScreenSeeds draws on.
  placed.xmin = 600;
  placed.ymin = 300;
  Seed("pcx", "placed", Str(pcx::EncodePcx(placed, pcx::Format::kPlanes4)));
  pcx::Image mono = stripes(33, 9, 2);
  mono.palette = {{0, 0, 0}, {255, 255, 0}};
  Seed("pcx", "mono", Str(pcx::EncodePcx(mono, pcx::Format::kMono)));
  // The pixels reach only colour 16 / 3 + 10 / 2 = 10, though the palette has 200 entries. The
  // third component wraps at 256: entry 40 gets 280 - 256 = 24.
  pcx::Image byte = stripes(17, 11, 200);
  for (int i = 0; i < 200; ++i) byte.palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
  Seed("pcx", "byte", Str(pcx::EncodePcx(byte, pcx::Format::kByte)));
  for (const char* name : {"pm.pcx", "okey.pcx"})
    Seed("pcx", name, ReadFile(fs::path(TAVOLIN_PICTURES_DIR) / name));
}

// Rectangles of a drawn screen as the toolkit saves them.
void ScreenSeeds() {
  struct Rect {
    const char* name;
    int16_t x1, y1, x2, y2;
  };
  // Corners are inclusive. "corner" starts on a byte boundary, "odd" starts and ends inside a
  // byte, "strip" is four full rows, and "cell" is eight pixels of one row, exactly one byte per
  // plane.
  const Rect rects[] = {{"corner", 0, 0, 47, 19}, {"odd", 13, 7, 70, 30}, {"strip", 0, 100, 639, 103}, {"cell", 320, 175, 327, 175}};
  std::map<std::string, std::string> saved;
  char program[] = "fuzz_seeds";
  char* argv[] = {program, nullptr};
  fuzz::Folder::Path();  // the current directory from now on
  rtl::RunProgram(1, argv, rtl::ProgramInfo{"SEEDS.EXE"},
                  [](const pc::Settings&) { return std::make_unique<pc::VirtualClock>(); }, [&] {
                    int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
                    graph::InitGraph(driver, mode, "");
                    for (int i = 0; i < 40; ++i) {
                      // Cycles through colours 1 to 15, leaving out 0, which would not show on the
                      // background: i = 14 gives 15 and i = 15 gives 1 again.
                      graph::SetColor(uint16_t(i % 15 + 1));
                      graph::Line(i * 16, 0, 639 - i * 5, 349);
                    }
                    for (const Rect& r : rects) {
                      bool ok = false;
                      toolkit::SaveScreenRect(r.x1, r.y1, r.x2, r.y2, r.name, ok);
                      // The name is relative, so the file lies in the process's folder, which is
                      // removed at exit; its bytes are kept in memory for the seeds. A rectangle
                      // that wasn't saved gives no seed.
                      if (ok) saved[r.name] = ReadFile(r.name);
                    }
                  });
  for (const auto& [name, bytes] : saved) Seed("screen", name, bytes);
}

// ---- tables, melodies, sheets

void TableSeeds() {
  // A raw string, so \x0D\x0A reaches ParseDescription as written, not as a line break. The rows
  // cover the five field types, a deleted record, a blank logical value and an empty memo.
  const dbfwrite::Table memo = dbfwrite::ParseDescription(R"(date 1995 9 1
field NAME C 8
field NUM N 6 2
field OK L
field DAY D
field NOTE M
row Anna 12.50 T 19950102 "a memo"
deleted Boris -3 " " 20011231 ""
row "Вера" 7 F 19990101 "another\x0D\x0Aline"
)");
  const dbfwrite::Files withMemo = dbfwrite::Encode(memo);
  Seed("dbf", "memo", fuzz::JoinParts({Str(withMemo.table), Str(withMemo.memo)}));
  // One part and no separator: SplitParts then reports the second part as missing, so the memo
  // file doesn't exist, which differs from an empty one.
  Seed("dbf", "memo_missing", Str(withMemo.table));
  const dbfwrite::Table plain = dbfwrite::ParseDescription(R"(field CLASS C 3
field PUPILS N 2
row 5A 24
row 5B 19
)");
  Seed("dbf", "plain", Str(dbfwrite::Encode(plain).table));
}

std::string RealBytes(double v) {
  const rtl::Real48 r = rtl::ToReal48(v);
  return std::string(r.bytes.begin(), r.bytes.end());
}

void MelodySeeds() {
  Seed("melody", "small", fuzz::SmallMelody());
  std::string scale = {2, char(200), 3, 1};
  // Each note takes four bytes, so the seed is 4 + 12 * 4 = 52 bytes long. The last byte runs 1 to
  // 6, then 0 at n = 7.
  for (char n = 1; n <= 12; ++n) scale += std::string{1, 8, n, char(n % 7)};
  Seed("melody", "scale", scale);
  Seed("melody", "tones", "\x04" + RealBytes(880) + RealBytes(15) + "\x04" + RealBytes(0) + RealBytes(40) + "\x03\x00");
  // Three bytes, one fewer than the records of type 1 in "scale", so the file ends inside a
  // record.
  Seed("melody", "cut", std::string{1, 4, 3});
}

void SheetSeeds() {
  const auto sheet = [](const std::string& body) {
    return Str(frameasm::Assemble("sheet\n" + body + "end\n", frameasm::FileKind::Methodology));
  };
  Seed("met", "demo", sheet("axes 100 50\nmax 10 5\nformula \"X1+X2+X3\"\nformula \"sin(Y1)*Y2\"\n"
                            "formula \"sqrt(X3*X3+Y3*Y3)\"\npoint 2 3\npoint 4 1.5\npoint 5 2\n"));
  Seed("met", "empty", sheet(""));
  Seed("met", "help", sheet("formula \"help\"\nformula \"ln(X1)/0\"\npoint -1 0\n"));
}

// ---- exercise files, scripts, settings

void ExerciseSeeds() {
  using exruntime_test::ListedName;
  using exruntime_test::VariableList;
  const std::string list = VariableList({{"D", 1, 1}, {"M", 1, 0}, {"E", 1, 1}, {"X", 1, 1}, {"CL", 0, 1}, {"ST", 1, 1}});
  // Names and values take turns, one to a line. The values include a leading space, a negative
  // fraction and an exponent, and "m" is in lower case where the list has "M".
  const std::string dtf = "D\r\n 7\r\nE\r\n-2.5\r\nm\r\n9\r\nX\r\n3E2\r\n";
  const std::string ds(64, '\x05');
  // The first byte: the program (bits 0..1), "DIFF" (bit 2), "load" (bit 3).
  for (const char selector : {'\x04', '\x0D', '\x06', '\x0F', '\x08'}) {
    // 0x0D is 1101 in binary: program 1, DIFF and load, hence "quz2_diff_load". The five selectors
    // give five different names, so no seed overwrites another.
    const std::string name = "quz" + std::to_string((selector & 3) + 1) + ((selector & 4) ? "_diff" : "") +
                             ((selector & 8) ? "_load" : "");
    // The selector stands directly before the first part with no separator, so it has to be taken
    // off before the rest is split.
    Seed("exercise", name, std::string(1, selector) + fuzz::JoinParts({list, "D\r\nM\r\n", dtf, ds, "NAME\r\nE\r\n"}));
  }
  Seed("exercise", "unknown_name", "\x04" + fuzz::JoinParts({list, "", "NOSUCH\r\n1\r\n"}));
}

void ScriptSeeds() {
  // The trip through code page 866 and back leaves the text with characters that page can hold, as
  // the Cyrillic ones here.
  Seed("script", "verbs", pc::Cp866ToUtf8(pc::Utf8ToCp866(R"(# every verb
wait 100
key Enter
key Shift+Ctrl+F10
hold Alt
key x
let Alt
type Привет, world! # typed too
move 10 20
press left
release left
click right 639 349
shot picture_1
key KP5
)")));
  Seed("script", "walk", "wait 1000\nshot 01-title\nkey PgDn\nwait 2500\nkey F1\nkey Esc\nkey Alt+C\nkey Alt+X\n");
  Seed("script", "bad", "wait 10\nkey NoSuchKey\n");
}

void SettingsSeeds() {
  Seed("settings", "all", "TAVOLIN_DISPLAY=headless\nTAVOLIN_EMS_KB=512\nTAVOLIN_MOUSE=none\n"
                          "TAVOLIN_START=2001-02-28 23:59:58\nTAVOLIN_DISK_FREE=C=123456,D=99\n"
                          "TAVOLIN_DRIVES=C=/,D=/srv/films\nTAVOLIN_PRINTER=cmd:lpr -P x\nTAVOLIN_SCRIPT_GRACE_MS=500\n");
  // 9999999999 is more than 32 bits can hold (4294967295).
  Seed("settings", "edges", "TAVOLIN_EMS_KB=32768\nTAVOLIN_DISK_FREE=C=9999999999\nTAVOLIN_PRINTER=file:out.prn\n"
                            "TAVOLIN_INPUT=s.txt\nTAVOLIN_SHOTS=shots\nTAVOLIN_SOUND_LOG=tones\nTAVOLIN_MOUSE=driver\n");
  // A DOS date keeps the year in seven bits from 1980, so 2107 is the last one and 2108 the first
  // beyond it.
  Seed("settings", "refused", "TAVOLIN_START=2108-01-01 00:00:00\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: fuzz_seeds OUT\n", stderr);
    return 2;
  }
  gOut = fs::absolute(argv[1]);
  const std::function<void()> makers[] = {FrameSeeds, FontSeeds,   PictureSeeds, ScreenSeeds,  TableSeeds,
                                          MelodySeeds, SheetSeeds, ExerciseSeeds, ScriptSeeds, SettingsSeeds};
  for (const auto& make : makers) make();
  return 0;
}
