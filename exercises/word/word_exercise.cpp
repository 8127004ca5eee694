/*
 * Runs the word exercise from start to exit on one set of script variables. Start chooses the word
 * and opens the graphics once; each round then builds the screen, lets the scan move tiles until
 * both buttons are pressed, and judges the result. The steps meet in the corners XV and YV, which
 * Build sets, the scan works on and FollowWord reads. ST serves both for screen texts and for the
 * collected word, so the order of writes to it matters.
 */
#include "exercises/word/word_exercise.h"

#include <string>
#include <string_view>

#include "exercises/frame/element_images.h"
#include "exercises/frame/frame_start.h"
#include "exercises/frame/outcome.h"
#include "exercises/frame/scanning.h"
#include "exercises/frame/script_position.h"
#include "exercises/runtime/exercise_mouse.h"
#include "exercises/runtime/script_runtime.h"
#include "exercises/word/check.h"
#include "exercises/word/word_variables.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace exercise::word {
namespace {

// "ГНОМ" in CP866.
constexpr std::string_view kGnome = "\x83\x8D\x8E\x8C";

constexpr ExerciseProgram kWordProgram{.identifier = "QUZ2", .selectorDefault = kGnome, .linksSwapRunner = true};

// Where the script's statements begin.
constexpr ScriptPos kStart{3, 4};
constexpr ScriptPos kPanel{10, 4};
constexpr ScriptPos kTiles{11, 4};
constexpr ScriptPos kGnomePicture{13, 5};
constexpr ScriptPos kOtherPicture{13, 3};
constexpr ScriptPos kArrow{16, 4};
constexpr ScriptPos kCaptureFirst{17, 4};
constexpr ScriptPos kCapture{20, 5};
constexpr ScriptPos kGridFirst{21, 4};
constexpr ScriptPos kGrid{24, 5};
constexpr ScriptPos kFieldTitle{25, 4};
constexpr ScanPositions kScan{{27, 4}, {29, 5}, {34, 4}, {40, 5}, {36, 8}, {40, 6}};
constexpr ScriptPos kRight{62, 11};
constexpr ScriptPos kSuccess{63, 11};
constexpr ScriptPos kWrong{62, 9};
constexpr ScriptPos kBroken{64, 8};
constexpr ScriptPos kFailure{66, 8};
constexpr ScriptPos kGiveUp{71, 5};
constexpr ScriptPos kReread{72, 8};
constexpr ScriptPos kRetry{72, 10};

// Offsets 0 to 15 take in the frame, at 0 to 14, and the shadow, at 15, that DrawTileEdges draws;
// change them together.
constexpr int16_t kTileSide = 15;  // width and height minus one
constexpr int kMessageX = 420, kMessageY = 300, kWordY = 310;
constexpr int16_t kBadgeX = 0, kBadgeY = 10;

// The letters of tiles 2 to 20, CP866 capitals: Г К Б Я У О Н Е Т А П О О Р А С Л М И.
constexpr std::string_view kFixedLetters =
    "\x83\x8A\x81\x9F\x93\x8E\x8D\x85\x92\x80\x8F\x8E\x8E\x90\x80\x91\x8B\x8C\x88";
// Tile 1 takes its letter from the word, so 20 tiles need 19 letters here, and tile k reads entry
// k - 2.
static_assert(kFixedLetters.size() == kTileCount - 1);

struct Exercise {
  explicit Exercise(WordVariables& variables) : v(variables), f(variables.Frame()) {}
  WordVariables& v;
  FrameVariables f;
  ElementImages tiles{kTileCount};  // `TileImages`
};

// ST := the text (CP866), written at (x, y).
void WriteText(WordVariables& v, int x, int y, std::string_view utf8) {
  v.ST = pc::Utf8ToCp866(utf8);
  graph::OutTextXY(x, y, v.ST);
}

void Start(Exercise& e) {
  WordVariables& v = e.v;
  Mark(kStart);
  SelectVariant(v.ZWORD, kWordProgram.selectorDefault);
  // FollowWord stops when its letter count reaches LK, so LK has to be taken from the chosen word:
  // 4 for the default.
  v.LK = int16_t(v.ZWORD.size());
  StartGraphics(e.f, kWordProgram);
  AssignFrameValues(e.f);
  v.N = kTileCount;
  v.E = rtl::ToReal48(10.0);
  SetXorDrawing(e.f);
  MouseShow();
}

// Tiles 1 to 10 in two columns at x 100 and 200, tiles 11 to 20 at x 50 and 150, rows from y 100
// every 20; tile 1 carries the word's first letter.
void AssignTiles(WordVariables& v) {
  for (int k = 1; k <= kTileCount; ++k) {
    // The parity of i picks the column and i / 2 the row. Tile 14 has i = 3, so x = 50 + 100 = 150
    // and y = 100 + 20 = 120. Each x stays below kFieldLeft, so no tile counts for the check until
    // it is moved.
    const int i = (k - 1) % 10;
    v.XV[k] = int16_t((k <= 10 ? 100 : 50) + (i % 2) * 100);
    v.YV[k] = int16_t(100 + i / 2 * 20);
  }
  v.AV[1] = v.ZWORD.view().front();
  for (int k = 2; k <= kTileCount; ++k) v.AV[k] = kFixedLetters[size_t(k) - 2];
}

void DrawLetter(const WordVariables& v, int k) {
  graph::OutTextXY(v.XV[k] + 3, v.YV[k] + 3, std::string_view(&v.AV[k], 1));
}

// The frame in CT and the shadow in CLT of tile k.
void DrawTileEdges(const WordVariables& v, int k) {
  const int x = v.XV[k], y = v.YV[k];
  graph::SetColor(uint16_t(v.CT));
  graph::Line(x, y, x + 14, y);
  graph::Line(x + 14, y, x + 14, y + 14);
  graph::Line(x + 14, y + 14, x, y + 14);
  graph::Line(x, y + 14, x, y);
  graph::SetColor(uint16_t(v.CLT));
  graph::Line(x + 15, y + 2, x + 15, y + 15);
  graph::Line(x + 2, y + 15, x + 15, y + 15);
}

// The panel, the tiles drawn and captured, the picture, the arrow to the first letter, the grid
// of the field and the pointer.
void Build(Exercise& e) {
  WordVariables& v = e.v;
  Mark(kPanel);
  MouseHide();
  // Build ends in XOR mode, so a further round must return to copy mode first, or its lines would
  // combine with what is on the screen.
  graph::SetWriteMode(graph::kCopyMode);
  graph::SetColor(uint16_t(v.CF));
  graph::SetFillStyle(graph::kSolidFill, uint16_t(v.CF));
  graph::Bar(1, 1, 640, 350);
  graph::SetColor(uint16_t(v.CR));
  graph::SetFillStyle(graph::kSolidFill, uint16_t(v.CZ));
  graph::Bar(340, 1, 639, 20);
  graph::SetColor(uint16_t(v.CR));
  graph::Bar(342, 3, 637, 18);
  graph::SetColor(uint16_t(v.CB));
  WriteText(v, 350, 8, " Задание: соберите из букв слово.");

  Mark(kTiles);
  // Each round needs fresh corners, since FollowWord puts the tiles it leaves behind at (0, 0).
  AssignTiles(v);
  if (v.ZWORD == kGnome) {
    Mark(kGnomePicture);
    ShowPicture(e.f, v.ST, "gnom6.pcx", 350, 26);
  } else {
    Mark(kOtherPicture);
    ShowPicture(e.f, v.ST, "mag3.pcx", 450, 26);
  }

  Mark(kArrow);
  graph::SetColor(1);
  graph::Line(107, 99, 107, 80);
  graph::Line(107, 80, 260, 80);
  graph::Line(107, 99, 103, 93);
  graph::Line(107, 99, 111, 93);
  WriteText(v, 114, 72, "Первая буква слова");

  Mark(kCaptureFirst);
  v.I = 1;
  while (v.I != kTileCount + 1) {
    Mark(kCapture);
    const int first = v.I, second = v.I + 1;
    graph::SetColor(uint16_t(v.CT));
    DrawLetter(v, first);
    DrawLetter(v, second);
    DrawTileEdges(v, first);
    DrawTileEdges(v, second);
    // Letters and edges are drawn first so that the images contain them; the pointer is still
    // hidden and stays out of them.
    for (int k : {first, second}) e.tiles.Capture(k, v.XV[k], v.YV[k], kTileSide, kTileSide);
    graph::SetColor(uint16_t(v.CL));
    for (int k : {first, second}) {
      v.XA[k] = 0;
      v.YA[k] = 0;
    }
    v.I = int16_t(v.I + 2);
  }

  Mark(kGridFirst);
  v.I = 0;
  ShowPicture(e.f, v.ST, "pm.pcx", kBadgeX, kBadgeY);
  while (v.I <= v.HN + 1) {
    Mark(kGrid);
    // One pass draws a horizontal and two verticals 240 apart. If H were 20, I = 3 would give step
    // 60: lines at y = 160, x = 360 and x = 600.
    const int step = v.I * v.H;
    graph::SetColor(uint16_t(v.CS));
    graph::Line(300, step + 100, 650, step + 100);
    graph::Line(step + 300, 100, step + 300, 320);
    graph::Line(step + 540, 100, step + 540, 320);
    v.I = int16_t(v.I + 1);
  }

  Mark(kFieldTitle);
  graph::SetColor(uint16_t(v.CB));
  WriteText(v, 400, 275, "Поле для построений");
  graph::SetColor(uint16_t(v.CL));
  graph::Line(299, 100, 299, 320);
  MouseMoveTo(0, 0);
  MouseShow();
  graph::SetWriteMode(graph::kXorMode);
}

// The check's verdict in words, then the outcome: the program ends, or returns for another build.
void Decide(Exercise& e) {
  WordVariables& v = e.v;
  // The call changes what it reads: it zeroes the corners of the tiles it passes and overwrites I,
  // J, K, R and ST. So it is made once a round and its verdict kept.
  const WordVerdict verdict = FollowWord(v);
  switch (verdict) {
    case WordVerdict::kRight:
      Mark(kRight);
      graph::SetColor(uint16_t(v.CB));
      WriteText(v, kMessageX, kMessageY, "Верно");
      Mark(kSuccess);
      MouseHide();
      ShowPicture(e.f, v.ST, "okey.pcx", kBadgeX, kBadgeY);
      // No break follows because EndSolved ends the program; if it returned, control would run on
      // into the wrong-word case.
      EndSolved();
    case WordVerdict::kWrong:
      Mark(kWrong);
      graph::SetColor(uint16_t(v.CB));
      // The collected word is shown before the message, as WriteText replaces ST.
      graph::OutTextXY(kMessageX, kWordY, v.ST);
      WriteText(v, kMessageX, kMessageY, "Неверно");
      break;
    case WordVerdict::kBroken:
      Mark(kBroken);
      graph::SetColor(uint16_t(v.CB));
      WriteText(v, kMessageX, kMessageY, "Обрыв в слове");
      break;
  }
  Mark(kFailure);
  MouseHide();
  ShowPicture(e.f, v.ST, "nokey.pcx", kBadgeX, kBadgeY);
  MouseShow();
  RetryOrGiveUp(e.f, kReread, kGiveUp);
  Mark(kRetry);
  // Build captures all the tiles again, so the old images are released first.
  e.tiles.FreeAll();
}

}  // namespace

void WordExercise() {
  RunScript<WordVariables>(kWordProgram, [](WordVariables& v) {
    Exercise e(v);
    Start(e);
    for (;;) {
      Build(e);
      ScanUntilBothPressed(e.f, ScannedElements<TileCorners>{v.I, v.N, v.E, v.XV, v.YV, e.tiles}, kScan);
      Decide(e);
    }
  });
}

}  // namespace exercise::word
