/*
 * Turns captured pixel strips into dot-matrix printer output, each stage handing the next its data
 * through temporary files. Capturing writes one byte per pixel; printing merges the strips, has a
 * subclass's BuildLine turn groups of pixel rows into printer columns, and sends the result. The
 * stages share a few members whose meaning shifts: Width is first the last strip's width, then the
 * merged row width, then the bytes of a printer line, and ChunkFile serves strips and printer
 * lines in turn. The stages of Print therefore depend on their order. A list of created names
 * decides which files may be reopened or erased.
 */
#include "toolkit/services/screen/screen_hardcopy.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/bios/bios.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/rtl/files.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/text_file.h"
#include "toolkit/services/files/file_exists.h"
#include "toolkit/services/files/temp_names.h"

namespace toolkit {

// Thresholds run from 1 to 15, so colour 0 leaves no dot and colour 15 prints at every position.
// Colour 7 at x mod 4 = 0 meets 1, 12, 3, 15 and prints for n = 0 and 2 only.
const uint8_t DitherThresholds[4][4] = {
    {1, 12, 3, 15},
    {8, 4, 11, 7},
    {2, 14, 1, 13},
    {10, 6, 9, 5},
};

namespace {

constexpr uint8_t kPaperEnd = 0x20, kNotBusy = 0x80, kNoError = 0x08;
constexpr uint16_t kStripBuffer = 1024, kLineFileBuffer = 1024;
constexpr uint32_t kRowBytes = 1280;    // one row of pixels of two strips
constexpr int32_t kStripWidth = 640;    // every strip but the last
constexpr uint8_t kMergedStrips = 2;
constexpr uint8_t kReadWriteAccess = 2;

constexpr char kJobStart[] = {0x1B, 'A', 8, 0x0D};
// The bit-image command is incomplete here: SendToPrinter must follow it with the two-byte column
// count and then exactly that many data bytes, or the printer would take later bytes for graphics.
constexpr char kLineStart[] = {0x1B, '*', 6};
constexpr char kLineEnd[] = {0x0D, 0x0A};

// Every temporary file is opened with the DOS access mode read and write.
class ReadWriteAccess {
 public:
  // The destructor puts the caller's file mode back on every way out, early returns included.
  ReadWriteAccess() : saved_(rtl::FileMode) { rtl::FileMode = kReadWriteAccess; }
  ~ReadWriteAccess() { rtl::FileMode = saved_; }
  ReadWriteAccess(const ReadWriteAccess&) = delete;
  ReadWriteAccess& operator=(const ReadWriteAccess&) = delete;

 private:
  uint8_t saved_;
};

// A block of the program's heap (a lack of memory is the run time's heap error).
pc::FarPtr Take(uint32_t bytes, uint32_t& held) {
  held = bytes;
  return rtl::GetMem(bytes);
}

// Clearing the pointer and the size makes a second call harmless; the destructor relies on this
// after Print has already freed both buffers.
void Give(pc::FarPtr& block, uint32_t& held) {
  if (block != 0) rtl::FreeMem(block, held);
  block = 0;
  held = 0;
}

// Each byte is flushed to the printer as it is written.
void SendToPrinterFile(std::string_view bytes) {
  for (const char c : bytes) rtl::Write(rtl::Lst(), std::string_view(&c, 1));
}

// The operation's own I/O result; the one pending before it stays pending unless the operation
// failed.
template <typename Operation>
uint16_t OwnResult(Operation operation) {
  // IOResult clears the code it returns, so the operation starts with nothing pending and the
  // second call sees its result alone. With 5 pending, a success leaves 5 and a failure with 2
  // leaves 2.
  const uint16_t pending = rtl::IOResult();
  operation();
  const uint16_t own = rtl::IOResult();
  if (own || pending) rtl::SetIoError(own ? own : pending);
  return own;
}

}  // namespace

PrinterStatus GetPrinterStatus() {
  const uint16_t base = pc::M().PeekW(bios::kLpt1Port);
  const uint8_t status = pc::M().In(uint16_t(base + 1));
  // Paper end is tested first and outranks the other bits: 0xA8 gives paper out, 0x88 ready and
  // 0x08 not ready.
  if (status & kPaperEnd) return kPrinterPaperOut;
  if ((status & kNotBusy) && (status & kNoError)) return kPrinterReady;
  return kPrinterNotReady;
}

ScreenHardcopy::ScreenHardcopy() : BaseName(MakeTempBaseName()) {}

ScreenHardcopy::~ScreenHardcopy() {
  Give(RowBuffer, RowBufferBytes);
  Give(LineBuffer, LineBufferBytes);
  EraseLeftovers();
}

// Erase errors are discarded and the code that was pending on entry is put back, so cleaning up
// doesn't hide the earlier failure.
void ScreenHardcopy::EraseLeftovers() {
  rtl::IoChecking unchecked(false);
  const uint16_t pending = rtl::IOResult();
  for (const std::string& name : made_) {
    if (!FileExists(name)) continue;
    rtl::File f;
    rtl::Assign(f, name);
    rtl::Erase(f);
  }
  made_.clear();
  rtl::IOResult();
  if (pending) rtl::SetIoError(pending);
}

bool ScreenHardcopy::Ours(const std::string& name) const {
  return std::find(made_.begin(), made_.end(), name) != made_.end();
}

void ScreenHardcopy::Disown(const std::string& name) { std::erase(made_, name); }

// The name is recorded only after an exclusive create succeeds, so a file that already had this
// name is never counted as ours.
bool ScreenHardcopy::Create(BufferedFile& f, const std::string& name) {
  f.Assign(name);
  const bool created = f.CreateNew(kStripBuffer);
  if (created) {
    made_.push_back(name);
    rtl::EraseAtEnd(name);
  }
  return created;
}

// True means that the name is ours, not that Reset succeeded. The name is assigned even when false
// is returned, because EraseOwn later reads it from the file record.
bool ScreenHardcopy::Reopen(BufferedFile& f, const std::string& name, uint16_t bufferSize) {
  f.Assign(name);
  if (!Ours(name)) return false;
  f.Reset(bufferSize);
  return true;
}

void ScreenHardcopy::EraseOwn(BufferedFile& f) {
  const std::string name = f.FileRecord.name;
  if (!Ours(name)) return;
  f.Erase();
  Disown(name);
}

void ScreenHardcopy::CaptureStrip(int16_t width, int16_t rows) {
  // Only two strips are merged: a third and its bands are not captured.
  if (ChunkCount >= kMergedStrips) {
    // With no current name, Reopen refuses in AppendStrip, so bands of a third strip aren't added
    // to the second.
    ChunkName.clear();
    return;
  }
  ReadWriteAccess access;
  ++ChunkCount;
  Width = std::clamp<int32_t>(width, 0, int32_t(kRowBytes));
  ChunkName = Named(std::to_string(ChunkCount));
  if (Create(ChunkFile, ChunkName)) WritePixelRows(width, rows);
  ChunkFile.Close();
}

void ScreenHardcopy::AppendStrip(int16_t width, int16_t rows) {
  ReadWriteAccess access;
  if (!Reopen(ChunkFile, ChunkName, kStripBuffer)) return;
  // Rows carry no length of their own, so a band must have the width of its strip to keep the
  // file's rows aligned.
  ChunkFile.Seek(ChunkFile.Size());
  WritePixelRows(width, rows);
  ChunkFile.Close();
}

void ScreenHardcopy::WritePixelRows(int16_t width, int16_t rows) {
  RowBuffer = Take(kRowBytes, RowBufferBytes);
  uint8_t* row = rtl::HeapBytes(RowBuffer, kRowBytes);
  const int columns = std::clamp<int>(width, 0, int(kRowBytes));
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) row[x] = uint8_t(graph::GetPixel(x, y));
    ChunkFile.Write(row, uint16_t(columns));
  }
  Give(RowBuffer, RowBufferBytes);
}

void ScreenHardcopy::MergeStrips() {
  const std::string first = Named("1"), second = Named("2"), merged = Named("F");
  ChunkFile.Assign(first);
  if (ChunkCount < 2) {
    if (!Ours(first)) return;
    // A rename never replaces an entry that has the name already.
    rtl::IoChecking unchecked(false);
    // After the rename the ownership record moves to the new name as well; otherwise Print
    // couldn't reopen the merged file or erase it.
    if (OwnResult([&] { rtl::Rename(ChunkFile.FileRecord, merged); }) == 0) {
      Disown(first);
      made_.push_back(merged);
      rtl::EraseAtEnd(merged);
    }
    return;
  }
  const bool firstOpen = Reopen(ChunkFile, first, kStripBuffer);
  const bool secondOpen = Reopen(SecondFile, second, kStripBuffer);
  if (firstOpen && secondOpen && Create(ThirdFile, merged)) {
    // Width still holds the second strip's width here. If it is 200, each merged row is 640 + 200
    // = 840 bytes, which assumes a first strip exactly 640 wide.
    const uint16_t secondWidth = uint16_t(Width);
    RowBuffer = Take(kRowBytes, RowBufferBytes);
    uint8_t* row = rtl::HeapBytes(RowBuffer, kRowBytes);
    // A strip that ends within a row (one narrower than the other) ends the merge.
    while (!ChunkFile.Eof() && !SecondFile.Eof()) {
      ChunkFile.Read(row, kStripWidth);
      if (ChunkFile.ShortRead) break;
      ThirdFile.Write(row, kStripWidth);
      SecondFile.Read(row, secondWidth);
      if (SecondFile.ShortRead) break;
      ThirdFile.Write(row, secondWidth);
    }
    Give(RowBuffer, RowBufferBytes);
  }
  ChunkFile.Close();
  SecondFile.Close();
  ThirdFile.Close();
  EraseOwn(ChunkFile);
  EraseOwn(SecondFile);
}

void ScreenHardcopy::Print() {
  ReadWriteAccess access;
  MergeStrips();
  // Two strips, the last 200 wide, give 200 + 640 = 840. With no strip captured the result is
  // -640, hence the checks for a positive width below.
  rowWidth_ = Width + (int32_t(ChunkCount) - 1) * kStripWidth;
  Width = rowWidth_;
  const bool lineFile = Create(ChunkFile, Named("P"));
  const bool merged = Reopen(ThirdFile, Named("F"), MergedBufferBytes());
  // The division drops an incomplete last row, such as the 640 bytes left when the second strip
  // ends early.
  rows_ = merged && rowWidth_ > 0 ? ThirdFile.Size() / rowWidth_ : 0;
  if (!lineFile) rows_ = 0;
  BuildLines();
  ThirdFile.Close();
  EraseOwn(ThirdFile);
  ChunkFile.Close();
  SendToPrinter();
}

// LineBuffer stays allocated on return because SendToPrinter reads into it and then frees it.
void ScreenHardcopy::BuildLines() {
  const int32_t lineBytes = std::max<int32_t>(rowWidth_, 0) * DotsPerPixel();
  LineBuffer = Take(std::max<uint32_t>(kRowBytes, uint32_t(lineBytes)), LineBufferBytes);
  RowBuffer = Take(std::max<uint32_t>(kRowBytes, uint32_t(std::max<int32_t>(rowWidth_, 0))), RowBufferBytes);
  uint8_t* line = rtl::HeapBytes(LineBuffer, LineBufferBytes);
  // The last group may be short: 100 rows at 8 per line make 13 lines, the last with a count of 4.
  for (int32_t first = 0; first < rows_; first += RowsPerLine()) {
    // BuildLine only sets bits, so dots of the previous line would remain without this.
    std::memset(line, 0, size_t(lineBytes));
    BuildLine(first, int(std::min<int32_t>(RowsPerLine(), rows_ - first)), line);
    ChunkFile.Write(line, uint16_t(lineBytes));
  }
  Give(RowBuffer, RowBufferBytes);
  Width = lineBytes;
}

// Reads from the file's current position, which PixelAt moves; a BuildLine that mixes the two
// would lose its place.
bool ScreenHardcopy::ReadRow() {
  uint8_t* row = rtl::HeapBytes(RowBuffer, RowBufferBytes);
  std::memset(row, 0, RowBufferBytes);
  ThirdFile.Read(row, uint16_t(rowWidth_));
  return !ThirdFile.ShortRead;
}

const uint8_t* ScreenHardcopy::RowBytes() const { return rtl::HeapBytes(RowBuffer, RowBufferBytes); }

// Only the lower bounds are checked. An x equal to the row width would yield the first pixel of
// the next row, so callers must test the right and bottom edges themselves.
uint8_t ScreenHardcopy::PixelAt(int32_t x, int32_t y) {
  if (x < 0 || y < 0) return 0;
  uint8_t pixel = 0;
  ThirdFile.Seek(y * rowWidth_ + x);
  ThirdFile.Read(&pixel, 1);
  return pixel;
}

void ScreenHardcopy::SendToPrinter() {
  rtl::IoChecking unchecked(false);
  const bool lineFile = Reopen(ChunkFile, Named("P"), kLineFileBuffer);
  SendToPrinterFile(std::string_view(kJobStart, sizeof kJobStart));
  uint8_t* line = rtl::HeapBytes(LineBuffer, LineBufferBytes);
  // Whole lines only: a file cut short by a failed write ends the job.
  const int32_t lines = lineFile && Width > 0 ? std::max<int32_t>(ChunkFile.Size(), 0) / Width : 0;
  for (int32_t n = 0; n < lines && !ChunkFile.ShortRead; ++n) {
    SendToPrinterFile(std::string_view(kLineStart, sizeof kLineStart));
    // The count goes low byte first: 840 is 0x0348 and is sent as 0x48, 0x03.
    const char size[] = {char(Width & 0xFF), char((Width >> 8) & 0xFF)};
    SendToPrinterFile(std::string_view(size, sizeof size));
    ChunkFile.Read(line, uint16_t(Width));
    SendToPrinterFile(std::string_view(reinterpret_cast<const char*>(line), size_t(Width)));
    SendToPrinterFile(std::string_view(kLineEnd, sizeof kLineEnd));
  }
  Give(LineBuffer, LineBufferBytes);
  ChunkFile.Close();
  EraseOwn(ChunkFile);
}

// Row i of the group sets bit 0x80 >> i, while n counts from the group's bottom row. Colour 5 at x
// = 0 in a full group passes for n = 0 and 2, that is rows 1, 3, 5 and 7, giving the byte 0x55.
// The rows come in file order, so groups must be built from the top down.
void DitherHardcopy::BuildLine(int32_t firstRow, int count, uint8_t* line) {
  const int32_t width = RowWidth();
  for (int i = 0; i < count; ++i) {
    if (!ReadRow()) return;
    const uint8_t* row = RowBytes();
    const int n = int((firstRow + count - 1 - i) % 4);
    for (int32_t x = 0; x < width; ++x)
      if (row[x] >= DitherThresholds[x % 4][n]) line[x] = uint8_t(line[x] | (0x80 >> i));
  }
}

// Each pixel owns two adjacent columns and two pins, and a dot is set only where the pixel touches
// the picture's edge or a differing neighbour; the inside of an even area stays blank.
void OutlineHardcopy::BuildLine(int32_t firstRow, int count, uint8_t* line) {
  const int32_t w = RowWidth(), r = Rows();
  for (int32_t j = 0; j < w; ++j) {
    for (int k = 0; k < 4; ++k) {
      const int offset = 3 - k;
      // In a short last group the missing rows are skipped, and those present keep their places at
      // the top pins.
      if (offset >= count) continue;
      const int32_t y = firstRow + offset;
      const uint8_t p = PixelAt(j, y);
      if (p == 0) continue;
      // Row offset 1 means k = 2, so its upper dot is 0x20 and its lower dot 0x10.
      const uint8_t upper = uint8_t(1 << (2 * k + 1)), lower = uint8_t(1 << (2 * k));
      const bool edgeColumn = j == 0 || j == w - 1, edgeRow = y == 0 || y == r - 1;
      // Towards the left and above only colour 0 counts as a border, whereas the tests to the
      // right and below react to any other colour. A boundary between two non-zero colours is thus
      // drawn by the pixel on its left or upper side.
      if (edgeColumn || edgeRow || PixelAt(j - 1, y) == 0 || PixelAt(j, y - 1) == 0 || PixelAt(j - 1, y - 1) == 0)
        line[2 * j] |= upper;
      if (j < w - 1 && (PixelAt(j + 1, y) != p || edgeRow || (y >= 1 && PixelAt(j + 1, y - 1) == 0)))
        line[2 * j + 1] |= upper;
      if (y < r - 1 && (PixelAt(j, y + 1) != p || edgeColumn || (j >= 1 && PixelAt(j - 1, y + 1) == 0)))
        line[2 * j] |= lower;
      if (j < w - 1 && y < r - 1 && PixelAt(j + 1, y + 1) != p) line[2 * j + 1] |= lower;
    }
  }
}

}  // namespace toolkit
