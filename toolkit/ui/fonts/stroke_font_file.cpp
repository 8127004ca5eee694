#include "toolkit/ui/fonts/stroke_font_file.h"

#include <algorithm>
#include <string>

#include "platform/rtl/files.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/host_edges.h"
#include "platform/rtl/io_result.h"

namespace toolkit {
namespace {

constexpr uint32_t kHeaderAt = 128;
constexpr uint16_t kHeaderBytes = 16;
constexpr uint32_t kTablesAt = kHeaderAt + kHeaderBytes;

uint16_t Le16(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

ChrFontHeader Decoded(const uint8_t (&b)[kHeaderBytes]) {
  ChrFontHeader h;
  h.signature = b[0];
  h.count = Le16(&b[1]);
  h.undefined = b[3];
  h.first = b[4];
  h.strokesOffset = Le16(&b[5]);
  h.scanFlag = b[7];
  h.top = int8_t(b[8]);
  h.baseline = int8_t(b[9]);
  h.descender = int8_t(b[10]);
  return h;
}

// A file opened read-only with 1-byte records, closed at the end of the scope. Its failures are
// the reader's to judge: none is left pending, and I/O checking is off while it is open.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::string_view name) {
    rtl::Assign(file_, name);
    const uint8_t mode = rtl::FileMode;
    rtl::FileMode = 0;
    rtl::Reset(file_, 1);
    rtl::FileMode = mode;
    open_ = rtl::IOResult() == 0;
  }
  ~ReadOnlyFile() {
    if (open_) rtl::Close(file_);
    rtl::IOResult();
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool open() const { return open_; }
  uint32_t Size() { return uint32_t(std::max(rtl::FileSize(file_), 0)); }
  bool Seek(uint32_t at) {
    rtl::Seek(file_, int32_t(at));
    return rtl::IOResult() == 0;
  }
  template <class Buffer>
  bool Read(Buffer buffer, uint16_t bytes) {
    uint16_t got = 0;
    rtl::BlockRead(file_, buffer, bytes, &got);
    return got == bytes;
  }

 private:
  rtl::IoChecking unchecked_{false};
  rtl::File file_;
  bool open_ = false;
};

// A heap block of size bytes read from the file, when the heap has room and the file the bytes.
bool ReadHeapTable(ReadOnlyFile& file, uint32_t size, pc::FarPtr& block) {
  if (size > rtl::MaxAvail()) return false;
  block = rtl::GetMem(size);
  return file.Read(block, uint16_t(size));
}

bool OffsetsWithinStrokes(const StrokeFontTables& t) {
  if (t.header.count == 0) return true;
  const uint8_t* offsets = rtl::HeapBytes(t.offsets, 2u * t.header.count);
  for (uint32_t i = 0; i < t.header.count; ++i)
    if (Le16(&offsets[2 * i]) >= t.strokeBytes) return false;
  return true;
}

// The same file name in the installation's fonts folder.
std::optional<std::string> InstalledFontName(std::string_view name) {
  const std::optional<std::string> folder = rtl::InstalledDataFolder("fonts");
  if (!folder) return std::nullopt;
  const size_t cut = name.find_last_of("\\:");
  return *folder + "\\" + std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

std::optional<StrokeFontTables> ReadTables(ReadOnlyFile& file) {
  const uint32_t size = file.Size();
  uint8_t header[kHeaderBytes];
  if (size < kTablesAt || !file.Seek(kHeaderAt) || !file.Read(static_cast<void*>(header), kHeaderBytes))
    return std::nullopt;

  StrokeFontTables t;
  t.header = Decoded(header);
  const uint32_t count = t.header.count;
  const uint32_t tablesEnd = kTablesAt + 3 * count;
  if (tablesEnd > size || 2 * count > rtl::kLargestHeapBlock) return std::nullopt;
  t.strokeBytes = uint16_t(std::min(size - tablesEnd, rtl::kLargestHeapBlock));

  const bool read = ReadHeapTable(file, 2 * count, t.offsets) && ReadHeapTable(file, count, t.widths) &&
                    ReadHeapTable(file, t.strokeBytes, t.strokes);
  if (!read || !OffsetsWithinStrokes(t)) {
    FreeStrokeFontTables(t);
    return std::nullopt;
  }
  return t;
}

}  // namespace

std::optional<StrokeFontTables> ReadStrokeFontFile(std::string_view name) {
  {
    ReadOnlyFile file(name);
    if (file.open()) return ReadTables(file);
  }
  const std::optional<std::string> installed = InstalledFontName(name);
  if (!installed) return std::nullopt;
  ReadOnlyFile file(*installed);
  if (!file.open()) return std::nullopt;
  return ReadTables(file);
}

void FreeStrokeFontTables(const StrokeFontTables& t) {
  if (t.offsets) rtl::FreeMem(t.offsets, 2u * t.header.count);
  if (t.widths) rtl::FreeMem(t.widths, t.header.count);
  if (t.strokes) rtl::FreeMem(t.strokes, t.strokeBytes);
}

}  // namespace toolkit
