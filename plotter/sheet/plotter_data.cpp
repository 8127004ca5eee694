/*
 * Keeps a sheet's formula texts and points in blocks of the run time's heap and converts the sheet
 * to and from its byte record. Storing builds the whole record in memory and writes it at once.
 * Loading goes through a reader that counts the bytes left in the stream: the record is first
 * gathered and checked in a separate structure, then the reader either accepts it or moves the
 * stream back, and only after that are the sheet's own texts and points replaced.
 */
#include "plotter/sheet/plotter_data.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "platform/textkit/heap_strings.h"

namespace plotter {
namespace {

constexpr uint8_t kIdLength = uint8_t(kPlotterRecordId.size());
// The counts, the axis origin and the two scales, behind the identifier.
constexpr uint16_t kFieldBytes = kPlotterRecordHeadBytes - 1 - kIdLength;
constexpr uint16_t kPointBytes = 2 * sizeof(rtl::Real48);

void PutInt16(std::vector<uint8_t>& out, int16_t value) {
  out.push_back(uint8_t(uint16_t(value)));
  out.push_back(uint8_t(uint16_t(value) >> 8));
}

void PutReal(std::vector<uint8_t>& out, const rtl::Real48& value) {
  out.insert(out.end(), value.bytes.begin(), value.bytes.end());
}

// The low byte comes first: 2C 01 gives 300, and FF FF gives -1.
int16_t Int16At(const uint8_t* bytes) { return int16_t(uint16_t(bytes[0] | bytes[1] << 8)); }

rtl::Real48 RealAt(const uint8_t* bytes) {
  rtl::Real48 value;
  std::copy_n(bytes, value.bytes.size(), value.bytes.begin());
  return value;
}

rtl::Real48* ValuesOf(pc::FarPtr pointTable) {
  return std::launder(reinterpret_cast<rtl::Real48*>(rtl::HeapBytes(pointTable, kPointTableBytes)));
}

// A record as it was read, before the sheet takes it.
struct RecordContent {
  int16_t formulaCount = 0, pointCount = 0, originX = 0, originY = 0;
  rtl::Real48 maxX, maxY;
  std::vector<std::string> formulas;
  std::vector<uint8_t> points;  // X, then Y, of each point, as stored
};

// Reads the parts of one record from a stream, never beyond its end: a part is read only when
// all its bytes are there, and the first one that is not ends the reading.
class WholeReader {
 public:
  explicit WholeReader(toolkit::BufferedFile& stream)
      : stream_(stream), earlierResult_(rtl::IOResult()), earlierShortRead_(stream.ShortRead) {
    // Cleared so that Finish sees only short reads of this record; the earlier flag is merged back
    // there.
    stream_.ShortRead = false;
    start_ = stream_.Pos();
    const int32_t size = stream_.Size();
    // A position at or past the end gives 0, where the plain difference could turn into a huge
    // unsigned count.
    left_ = size > start_ ? uint32_t(size - start_) : 0;
  }

  bool Take(void* dest, uint16_t count) {
    // Once one part has failed, whole_ stays false and every later Take is refused, even one that
    // would fit.
    whole_ = whole_ && count <= left_;
    if (!whole_) return false;
    stream_.Read(dest, count);
    left_ -= count;
    return true;
  }

  // True when the record was accepted and every byte of it came; otherwise the stream goes back
  // to where the record began. A failure of DOS meanwhile stays pending, as an earlier one does.
  bool Finish(bool accepted) {
    // Reading the result clears it, so it is fetched once, before the Seek. A failure of this
    // reading wins over the earlier one when a result is set again below.
    const uint16_t ownResult = rtl::IOResult();
    const bool taken = accepted && whole_ && ownResult == 0 && !stream_.ShortRead;
    if (!taken) stream_.Seek(start_);
    stream_.ShortRead = stream_.ShortRead || earlierShortRead_;
    if (const uint16_t pending = ownResult ? ownResult : earlierResult_) rtl::SetIoError(pending);
    return taken;
  }

 private:
  toolkit::BufferedFile& stream_;
  const uint16_t earlierResult_;
  const bool earlierShortRead_;
  int32_t start_ = 0;
  uint32_t left_ = 0;
  bool whole_ = true;
};

bool TakeText(WholeReader& reader, std::string& text) {
  uint8_t length = 0;
  if (!reader.Take(&length, 1)) return false;
  // A length of 0 is valid and gives an empty text, since Take accepts a count of 0.
  text.assign(length, '\0');
  return reader.Take(text.data(), length);
}

std::optional<RecordContent> ReadRecord(WholeReader& reader) {
  std::string id;
  if (!TakeText(reader, id) || id != kPlotterRecordId) return std::nullopt;
  std::array<uint8_t, kFieldBytes> fields{};
  if (!reader.Take(fields.data(), kFieldBytes)) return std::nullopt;
  RecordContent content;
  content.formulaCount = Int16At(&fields[0]);
  content.pointCount = Int16At(&fields[2]);
  content.originX = Int16At(&fields[4]);
  content.originY = Int16At(&fields[6]);
  content.maxX = RealAt(&fields[8]);
  content.maxY = RealAt(&fields[14]);
  // The counts are checked before they size anything, so at most 20 texts and 100 points are asked
  // for below.
  if (content.formulaCount < 0 || content.formulaCount > kFormulaSlots) return std::nullopt;
  if (content.pointCount < 0 || content.pointCount > kMaxPoints) return std::nullopt;
  // Both scales divide every conversion between world and screen.
  if (rtl::ToDouble(content.maxX) == 0 || rtl::ToDouble(content.maxY) == 0) return std::nullopt;
  content.formulas.resize(size_t(content.formulaCount));
  for (std::string& text : content.formulas)
    if (!TakeText(reader, text)) return std::nullopt;
  content.points.resize(size_t(content.pointCount) * kPointBytes);
  // At most 100 * 12 = 1200 bytes, which fits the 16-bit count.
  if (!reader.Take(content.points.data(), uint16_t(content.points.size()))) return std::nullopt;
  return content;
}

}  // namespace

PlotterData::PlotterData() : PointTable(rtl::GetMem(kPointTableBytes)) {
  // Creates the 200 values in the raw block, each 0.0, so that ValuesOf can later view it as
  // Real48.
  new (rtl::HeapBytes(PointTable, kPointTableBytes)) rtl::Real48[kPointValues]{};
}

PlotterData::~PlotterData() {
  FreeFormulaTexts();
  rtl::FreeMem(PointTable, kPointTableBytes);
}

std::span<rtl::Real48, kPointValues> PlotterData::Points() {
  return std::span<rtl::Real48, kPointValues>(ValuesOf(PointTable), kPointValues);
}

std::span<const rtl::Real48, kPointValues> PlotterData::Points() const {
  return std::span<const rtl::Real48, kPointValues>(ValuesOf(PointTable), kPointValues);
}

void PlotterData::ClearPoints() {
  std::ranges::fill(Points(), rtl::Real48{});
  PointCount = 0;
}

std::string PlotterData::FormulaText(int slot) const {
  return textkit::StringFromHeap(FormulaSlots[slot - 1]);
}

void PlotterData::SetFormulaText(int slot, std::string_view text) {
  pc::FarPtr& string = FormulaSlots[slot - 1];
  textkit::DisposeString(string);
  string = text.empty() ? 0 : textkit::StringToHeap(text);
}

void PlotterData::FreeFormulaTexts() {
  for (pc::FarPtr& string : FormulaSlots) {
    textkit::DisposeString(string);
    string = 0;
  }
}

void PlotterData::Store(toolkit::BufferedFile& stream) const {
  std::vector<uint8_t> record{kIdLength};
  record.insert(record.end(), kPlotterRecordId.begin(), kPlotterRecordId.end());
  for (const int16_t field : {FormulaCount, PointCount, AxisOriginX, AxisOriginY}) PutInt16(record, field);
  PutReal(record, MaxX);
  PutReal(record, MaxY);
  for (int slot = 1; slot <= FormulaCount; ++slot) {
    const std::string text = FormulaText(slot);
    record.push_back(uint8_t(text.size()));
    record.insert(record.end(), text.begin(), text.end());
  }
  for (int i = 1; i <= PointCount; ++i) {
    PutReal(record, PointX(i));
    PutReal(record, PointY(i));
  }
  // With 20 texts of 255 characters and 100 points the record has 29 + 20 * 256 + 1200 = 6349
  // bytes, which fits the 16-bit count.
  stream.Write(record.data(), uint16_t(record.size()));
}

bool PlotterData::Load(toolkit::BufferedFile& stream) {
  WholeReader reader(stream);
  const std::optional<RecordContent> content = ReadRecord(reader);
  if (!reader.Finish(content.has_value())) return false;
  // The record has been accepted by now, so the old texts can go; slots past the loaded ones stay
  // 0.
  FreeFormulaTexts();
  for (size_t i = 0; i < content->formulas.size(); ++i)
    FormulaSlots[i] = textkit::StringToHeap(content->formulas[i]);
  // Must come before the counts are set, because it makes PointCount 0. It also leaves the points
  // past the loaded ones at 0.0.
  ClearPoints();
  FormulaCount = content->formulaCount;
  PointCount = content->pointCount;
  AxisOriginX = content->originX;
  AxisOriginY = content->originY;
  MaxX = content->maxX;
  MaxY = content->maxY;
  for (int i = 1; i <= PointCount; ++i) {
    // The record holds the points in pairs, while the table holds all X before all Y: point 3 is
    // read from bytes 24 and 30 and goes to indices 2 and 102.
    const uint8_t* point = &content->points[size_t(i - 1) * kPointBytes];
    PointX(i) = RealAt(point);
    PointY(i) = RealAt(point + sizeof(rtl::Real48));
  }
  return true;
}

}  // namespace plotter
