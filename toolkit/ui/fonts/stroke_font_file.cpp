#include "toolkit/ui/fonts/stroke_font_file.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/files.h"
#include "platform/rtl/files.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/host_edges.h"
#include "platform/rtl/io_result.h"

namespace toolkit {
namespace {

constexpr uint32_t kHeaderAt = 128;
constexpr uint16_t kHeaderBytes = 16;
constexpr uint32_t kTablesAt = kHeaderAt + kHeaderBytes;

struct FontBytes {
  uint32_t size = 0;           // of the file
  std::vector<uint8_t> bytes;  // from its start
};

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

// The most of a font file the reader takes: the header, the largest tables and one heap block of
// stroke data.
constexpr uint32_t kMostFontBytes = kTablesAt + 3 * 0xFFFFu + rtl::kLargestHeapBlock;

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
  std::optional<dos::HostStamp> Stamp() const { return dos::SettledStamp(file_.handle); }
  // The file's size and its first bytes, up to what a font can use.
  FontBytes ReadAll() {
    FontBytes font;
    font.size = uint32_t(std::max(rtl::FileSize(file_), 0));
    font.bytes.resize(std::min(font.size, kMostFontBytes));
    uint32_t got = 0;
    while (got < font.bytes.size()) {
      uint16_t n = 0;
      rtl::BlockRead(file_, font.bytes.data() + got, uint16_t(std::min<size_t>(font.bytes.size() - got, 0xFFFF)), &n);
      if (n == 0) break;
      got += n;
    }
    font.bytes.resize(got);
    return font;
  }

 private:
  rtl::IoChecking unchecked_{false};
  rtl::File file_;
  bool open_ = false;
};

// The bytes of the font files read last, by the state of the file: the show's style and every
// frame's font record load a font in turn, and each load after the first takes the bytes from
// here. The file is still opened each time, and the heap tables are made as from the file.
class KeptFonts {
 public:
  std::shared_ptr<const FontBytes> Find(const dos::HostStamp& stamp) const {
    for (const Kept& k : kept_)
      if (k.stamp == stamp) return k.font;
    return nullptr;
  }
  void Keep(const dos::HostStamp& stamp, std::shared_ptr<const FontBytes> font) {
    if (kept_.size() == kKept) kept_.erase(kept_.begin());
    kept_.push_back(Kept{stamp, std::move(font)});
  }

 private:
  static constexpr size_t kKept = 4;
  struct Kept {
    dos::HostStamp stamp;
    std::shared_ptr<const FontBytes> font;
  };
  std::vector<Kept> kept_;
};

KeptFonts& Kept() {
  static KeptFonts fonts;
  return fonts;
}

std::shared_ptr<const FontBytes> BytesOf(ReadOnlyFile& file) {
  const std::optional<dos::HostStamp> stamp = file.Stamp();
  if (stamp)
    if (auto kept = Kept().Find(*stamp)) return kept;
  auto font = std::make_shared<const FontBytes>(file.ReadAll());
  if (stamp) Kept().Keep(*stamp, font);
  return font;
}

// The file's bytes from `at` on, taken in order.
class FontReader {
 public:
  explicit FontReader(const FontBytes& font) : font_(font) {}
  uint32_t Size() const { return font_.size; }
  void Seek(uint32_t at) { at_ = at; }
  bool Read(uint8_t* dst, uint32_t n) {
    if (at_ > font_.bytes.size() || font_.bytes.size() - at_ < n) return false;
    if (n) std::copy_n(font_.bytes.begin() + at_, n, dst);
    at_ += n;
    return true;
  }

 private:
  const FontBytes& font_;
  uint32_t at_ = 0;
};

// A heap block of size bytes read from the file, when the heap has room and the file the bytes.
bool ReadHeapTable(FontReader& file, uint32_t size, pc::FarPtr& block) {
  if (size > rtl::MaxAvail()) return false;
  block = rtl::GetMem(size);
  return file.Read(size ? rtl::HeapBytes(block, size) : nullptr, size);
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

std::optional<StrokeFontTables> ReadTables(ReadOnlyFile& opened) {
  const std::shared_ptr<const FontBytes> bytes = BytesOf(opened);
  FontReader file(*bytes);
  const uint32_t size = file.Size();
  uint8_t header[kHeaderBytes];
  file.Seek(kHeaderAt);
  if (size < kTablesAt || !file.Read(header, kHeaderBytes)) return std::nullopt;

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
