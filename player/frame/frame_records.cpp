#include "player/frame/frame_records.h"

#include "player/frame/plotter_skip.h"

namespace player {

namespace {

constexpr int32_t kMaxPolygonPoints = 0xFFFF / 4;

WorldPoint ReadPoint(FrameReader& in) {
  const int16_t x = in.Word();
  return {x, in.Word()};
}

WorldRect ReadRect(FrameReader& in) {
  const WorldPoint a = ReadPoint(in);
  const WorldPoint b = ReadPoint(in);
  return {a.x, a.y, b.x, b.y};
}

ObjectBaseRecord ReadObjectBase(FrameReader& in) {
  ObjectBaseRecord base;
  base.designScale = in.Real();
  base.x = in.Word();
  base.y = in.Word();
  base.size = in.Word();
  return base;
}

}  // namespace

uint16_t EdgeBytes(int16_t count) { return count == 0 ? 1 : uint16_t(int32_t(count) * (count - 1) / 16 + 1); }

LineStyleRecord ReadLineStyle(FrameReader& in) {
  const int16_t index = in.Word();
  return {index, in.Word()};
}

CharacterRecord ReadCharacter(FrameReader& in, int16_t opcode) {
  return {uint8_t(opcode - opcode::kFirstCharacter), ReadPoint(in)};
}

FloodFillRecord ReadFloodFill(FrameReader& in) {
  const WorldPoint at = ReadPoint(in);
  return {at, in.Word()};
}

RegionMoveRecord ReadRegionMove(FrameReader& in) {
  RegionMoveRecord r;
  r.p1 = ReadPoint(in);
  r.p2 = ReadPoint(in);
  r.p3 = ReadPoint(in);
  return r;
}

RegionRotationRecord ReadRegionRotation(FrameReader& in) {
  RegionRotationRecord r;
  r.p1 = ReadPoint(in);
  r.p2 = ReadPoint(in);
  r.p3 = ReadPoint(in);
  r.degrees = in.Real();
  return r;
}

QuadrilateralRecord ReadQuadrilateral(FrameReader& in) {
  QuadrilateralRecord r;
  for (WorldPoint& corner : r.corners) corner = ReadPoint(in);
  return r;
}

PolygonRecord ReadPolygon(FrameReader& in) {
  PolygonRecord r;
  const int16_t count = in.Word();
  if (count > kMaxPolygonPoints) {
    in.End();
    return r;
  }
  for (int16_t i = 0; i < count && !in.Ended(); ++i) r.points.push_back(ReadPoint(in));
  return r;
}

SprayRecord ReadSpray(FrameReader& in) {
  SprayRecord r;
  r.density = in.Word();
  r.colourFlag = in.Word();
  r.size = in.Word();
  return r;
}

MovingImageRecord ReadMovingImage(FrameReader& in) {
  const int16_t kind = in.Word();
  return {kind, ReadRect(in)};
}

std::optional<WorldPoint> ReadPathPoint(FrameReader& in, int16_t terminator) {
  const int16_t x = in.Word();
  if (in.Ended() || x == terminator) return std::nullopt;
  const int16_t y = in.Word();
  if (in.Ended()) return std::nullopt;
  return WorldPoint{x, y};
}

TextFileRecord ReadTextFile(FrameReader& in) {
  const WorldRect rect = ReadRect(in);
  return {rect, in.Text(kTextFileNameCapacity)};
}

PictureRecord ReadPicture(FrameReader& in, int16_t opcode) {
  PictureRecord r;
  r.fileName = in.Text(kFileNameCapacity);
  r.at = ReadPoint(in);
  r.scale = in.Real();
  if (opcode == opcode::kPictureWithEffect) {
    r.variant = in.Word();
    r.effect = in.Word();
  }
  return r;
}

TableRowsRecord ReadTableRows(FrameReader& in) {
  TableRowsRecord r;
  r.fileName = in.Text(kFileNameCapacity);
  const int16_t count = in.Word();
  for (int16_t i = 0; i < count && !in.Ended(); ++i) r.fields.push_back(in.Byte());
  r.first = in.Long();
  r.last = in.Long();
  r.at = ReadPoint(in);
  return r;
}

PointGraphRecord ReadPointGraph(FrameReader& in) {
  PointGraphRecord r;
  r.position = in.Pos();
  r.count = in.Word();
  if (r.count < 0 || r.count > kMaxGraphPoints) {
    r.count = 0;
    in.End();
    return r;
  }
  r.edges.resize(EdgeBytes(r.count));
  in.Bytes(r.edges.data(), uint16_t(r.edges.size()));
  r.points.resize(size_t(r.count));
  for (WorldPoint3& p : r.points) {
    p.x = in.Word();
    p.y = in.Word();
    p.z = in.Word();
  }
  return r;
}

FigureMotionRecord ReadFigureMotion(FrameReader& in) {
  FigureMotionRecord r;
  r.index = in.Word();
  r.tx = in.Word();
  r.ty = in.Word();
  r.tz = in.Word();
  for (rtl::Real48* value : {&r.ax, &r.ay, &r.az, &r.sx, &r.sy, &r.sz}) *value = in.Real();
  r.cx = in.Word();
  r.cy = in.Word();
  r.cz = in.Word();
  r.steps = in.Word();
  return r;
}

MorphRecord ReadMorph(FrameReader& in, int16_t steps) {
  MorphRecord r;
  r.steps = steps;
  r.index = in.Word();
  in.Word();  // the figure record's own opcode
  r.graph = ReadPointGraph(in);
  return r;
}

RunCommandRecord ReadRunCommand(FrameReader& in) {
  const ObjectBaseRecord base = ReadObjectBase(in);
  return {base, in.Text(kFileNameCapacity)};
}

RunWithConfigRecord ReadRunWithConfig(FrameReader& in) {
  const RunCommandRecord run = ReadRunCommand(in);
  return {run, in.Byte()};
}

RunAndBranchRecord ReadRunAndBranch(FrameReader& in, bool windowType) {
  RunAndBranchRecord r{};
  const int16_t length = in.Word();
  const int32_t end = in.Pos() + length;
  if (length < 0 || end > in.Stream().Size()) {
    in.End();
    return r;
  }
  r.base = ReadObjectBase(in);
  r.command = in.Text(kFileNameCapacity);
  if (windowType) r.window = ReadRect(in);
  constexpr int32_t kEntryHead = 2;  // exit code and name length
  while (!in.Ended() && end - in.Pos() >= kEntryHead) {
    ExitBranchRecord entry;
    entry.exitCode = in.Byte();
    const uint8_t nameLength = in.Byte();
    if (nameLength > end - in.Pos()) break;
    entry.frameName = in.Characters(nameLength, kBranchNameCapacity);
    r.branches.push_back(std::move(entry));
  }
  if (!in.Ended()) in.Stream().Seek(end);
  return r;
}

WindowRunRecord ReadWindowRun(FrameReader& in) {
  WindowRunRecord r;
  r.base = ReadObjectBase(in);
  r.window = ReadRect(in);
  r.command = in.Text(kFileNameCapacity);
  return r;
}

FrameLinkRecord ReadFrameLink(FrameReader& in) {
  const WorldRect zone = ReadRect(in);
  return {zone, in.Text(kFileNameCapacity)};
}

PlotterObjectRecord ReadPlotterObject(FrameReader& in) {
  PlotterObjectRecord r;
  r.base = ReadObjectBase(in);
  r.sheetPosition = in.Pos();
  SkipPlotterBlock(in);
  return r;
}

FileObjectRecord ReadFileObject(FrameReader& in) {
  const ObjectBaseRecord base = ReadObjectBase(in);
  return {base, in.Text(kFileNameCapacity)};
}

void SkipUnlistedRecord(FrameReader& in) { in.Skip(in.Word()); }

}  // namespace player
