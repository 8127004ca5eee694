#pragma once
// The records of the frame command stream: the opcodes and, for each record, its operands as
// the stream stores them and the reader that takes them in. Every reader consumes exactly its
// record's bytes, so the stream is left at the next opcode; a record the file cannot give whole
// ends the stream (FrameReader). Coordinates are world units; strings are cut to the capacity
// of their field, their stored bytes always consumed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/real48.h"
#include "player/frame/frame_reader.h"

namespace player {

namespace opcode {
constexpr int16_t kFirstCharacter = 32000;  // 32000 + character code
constexpr int16_t kLastCharacter = 32255;
constexpr int16_t kFloodFill = -32005;
constexpr int16_t kRegionMove = -32006;
constexpr int16_t kMovingImage = -32007;
constexpr int16_t kRegionRotation = -32008;
constexpr int16_t kDrawingColour = -32009;
constexpr int16_t kBackground = -32010;
constexpr int16_t kLineStyle = -32011;
constexpr int16_t kFillPattern = -32012;
constexpr int16_t kTextHeight = -32013;
constexpr int16_t kPause = -32014;
constexpr int16_t kMelodyObject = -32016;
constexpr int16_t kPlotterObject = -32020;
constexpr int16_t kFigureAnimation = -32030;
constexpr int16_t kSoundObject = -32041;
constexpr int16_t kPicture = -32042;
constexpr int16_t kUnusedValue43 = -32043;
constexpr int16_t kUnusedValue44 = -32044;
constexpr int16_t kFilledQuadrilateral = -32045;
constexpr int16_t kErasedQuadrilateral = -32046;
constexpr int16_t kFigure = -32100;
constexpr int16_t kWindowRunObject = -32200;
constexpr int16_t kFrameLinkObject = -32300;
constexpr int16_t kFontName = -32400;
constexpr int16_t kTrailingBlock = -32401;
constexpr int16_t kObjectDelay = -32402;
constexpr int16_t kFilledPolygon = -32403;
constexpr int16_t kRunCommandObject = -32404;
constexpr int16_t kSprayedSquares = -32406;
constexpr int16_t kTextFile = -32408;
constexpr int16_t kPictureWithEffect = -32409;
constexpr int16_t kMorph = -32410;
constexpr int16_t kTableRows = -32411;
constexpr int16_t kRunAndBranchObject = -32412;
constexpr int16_t kWindowRunAndBranchObject = -32413;
constexpr int16_t kRunWithConfigObject = -32414;
// Below it, an opcode the table does not list is a record of a stated length; from it up, a
// word that is no character ends the stream.
constexpr int16_t kLowestCommand = -32000;
// The words that end a path and a list of spray points (an x value; no y follows).
constexpr int16_t kPathEnd = -32111;
constexpr int16_t kSprayEnd = -32222;
}  // namespace opcode

constexpr size_t kFontNameCapacity = 64;
constexpr size_t kFileNameCapacity = 80;  // picture and table files, object commands and names
constexpr size_t kBranchNameCapacity = 67;
constexpr size_t kTextFileNameCapacity = 255;
constexpr int16_t kMaxGraphPoints = 400;

struct WorldPoint {
  int16_t x, y;
};
struct WorldPoint3 {
  int16_t x, y, z;
};
struct WorldRect {
  int16_t x1, y1, x2, y2;
};

// ---- state records
struct LineStyleRecord {
  int16_t index, thickness;
};

// ---- drawing records
struct CharacterRecord {
  uint8_t code;
  WorldPoint at;
};
struct FloodFillRecord {
  WorldPoint at;
  int16_t border;
};
struct RegionMoveRecord {
  WorldPoint p1, p2, p3;  // the rectangle p1-p2 goes to p3
};
struct RegionRotationRecord {
  WorldPoint p1, p2, p3;  // the rectangle p1-p2 turns about p3
  rtl::Real48 degrees;
};
struct QuadrilateralRecord {
  std::array<WorldPoint, 4> corners;
};
struct PolygonRecord {
  std::vector<WorldPoint> points;
};
// The spray points and the moving image's path follow their records in the stream; the
// drawing reads them one at a time (ReadPathPoint).
struct SprayRecord {
  int16_t density, colourFlag, size;
};
struct MovingImageRecord {
  int16_t kind;
  WorldRect rect;
};
struct TextFileRecord {
  WorldRect rect;
  std::string fileName;
};
struct PictureRecord {
  std::string fileName;
  WorldPoint at;
  rtl::Real48 scale;
  int16_t effect = 0;  // 0 for a picture without effect
  int16_t variant = 0;
};
struct TableRowsRecord {
  std::string fileName;
  std::vector<uint8_t> fields;
  int32_t first, last;
  WorldPoint at;
};
struct PointGraphRecord {
  int32_t position;  // where the graph starts in the stream
  int16_t count;     // 0..400
  std::vector<uint8_t> edges;
  std::vector<WorldPoint3> points;
};
struct FigureMotionRecord {
  int16_t index;
  int16_t tx, ty, tz;
  rtl::Real48 ax, ay, az;  // radians
  rtl::Real48 sx, sy, sz;
  int16_t cx, cy, cz;
  int16_t steps;
};
struct MorphRecord {
  int16_t steps;
  int16_t index;
  PointGraphRecord graph;  // the new figure, a complete figure record
};

// ---- objects
struct ObjectBaseRecord {
  rtl::Real48 designScale;
  int16_t x, y, size;
};
struct RunCommandRecord {
  ObjectBaseRecord base;
  std::string command;
};
struct RunWithConfigRecord {
  RunCommandRecord run;
  uint8_t runMode;  // 0: runs at once while the frame is read
};
struct ExitBranchRecord {
  uint8_t exitCode;
  std::string frameName;
};
struct RunAndBranchRecord {
  ObjectBaseRecord base;
  std::string command;
  WorldRect window{};  // the window type's text window
  std::vector<ExitBranchRecord> branches;
};
struct WindowRunRecord {
  ObjectBaseRecord base;
  WorldRect window;
  std::string command;
};
struct FrameLinkRecord {
  WorldRect zone;
  std::string frameName;
};
struct PlotterObjectRecord {
  ObjectBaseRecord base;
  int32_t sheetPosition;  // where the embedded plotter sheet begins
};
struct FileObjectRecord {  // melody and sound objects
  ObjectBaseRecord base;
  std::string fileName;
};

LineStyleRecord ReadLineStyle(FrameReader& in);
CharacterRecord ReadCharacter(FrameReader& in, int16_t opcode);
FloodFillRecord ReadFloodFill(FrameReader& in);
RegionMoveRecord ReadRegionMove(FrameReader& in);
RegionRotationRecord ReadRegionRotation(FrameReader& in);
QuadrilateralRecord ReadQuadrilateral(FrameReader& in);
// A count of 0 or below gives no points; one beyond what 64 KB of points holds ends the stream.
PolygonRecord ReadPolygon(FrameReader& in);
SprayRecord ReadSpray(FrameReader& in);
MovingImageRecord ReadMovingImage(FrameReader& in);
// The next point of a path or spray list; nothing at its terminator or at the end of the stream.
std::optional<WorldPoint> ReadPathPoint(FrameReader& in, int16_t terminator);
TextFileRecord ReadTextFile(FrameReader& in);
PictureRecord ReadPicture(FrameReader& in, int16_t opcode);
// A field count of 0 or below gives no fields.
TableRowsRecord ReadTableRows(FrameReader& in);
// The bytes of the edge triangle of a graph of count points: 1 for none, otherwise
// count (count - 1) div 16 + 1.
uint16_t EdgeBytes(int16_t count);
// A point count outside 0..400 ends the stream.
PointGraphRecord ReadPointGraph(FrameReader& in);
FigureMotionRecord ReadFigureMotion(FrameReader& in);
// The rest of a morph record after its step count: the figure number, then a figure record.
MorphRecord ReadMorph(FrameReader& in, int16_t steps);

RunCommandRecord ReadRunCommand(FrameReader& in);
RunWithConfigRecord ReadRunWithConfig(FrameReader& in);
// The length word says where the record ends: entries are read while they lie within it, and
// the stream then moves to that end. A negative length, or one past the end of the file, ends
// the stream.
RunAndBranchRecord ReadRunAndBranch(FrameReader& in, bool windowType);
WindowRunRecord ReadWindowRun(FrameReader& in);
FrameLinkRecord ReadFrameLink(FrameReader& in);
// The base fields, then the embedded sheet is skipped (SkipPlotterBlock).
PlotterObjectRecord ReadPlotterObject(FrameReader& in);
FileObjectRecord ReadFileObject(FrameReader& in);

// A record of an opcode below -32000 that the table does not list: a length word, then that
// many bytes, skipped. A negative length or one past the end of the file ends the stream.
void SkipUnlistedRecord(FrameReader& in);

}  // namespace player
