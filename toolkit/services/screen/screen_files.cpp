#include "toolkit/services/screen/screen_files.h"

#include <algorithm>
#include <array>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/rtl/files.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/run_error.h"
#include "toolkit/services/files/temp_names.h"

namespace toolkit {
namespace {

constexpr uint32_t kVisiblePage = 0xA0000;
constexpr uint32_t kHiddenPage = 0xA8000;
constexpr int kRowBytes = 80;
constexpr int kScreenRows = 350;
constexpr uint32_t kHeaderBytes = 4;

constexpr uint16_t kGraphicsIndex = 0x3CE, kSequencerIndex = 0x3C4;
constexpr uint8_t kReadMapSelect = 4, kGraphicsMode = 5, kBitMask = 8;  // graphics controller
constexpr uint8_t kMapMask = 2;                                         // sequencer

void SetRegister(uint16_t indexPort, uint8_t index, uint8_t value) {
  pc::M().Out(indexPort, index);
  pc::M().Out(uint16_t(indexPort + 1), value);
}

// The work buffer of both directions, in whole rows: 65000 bytes of the heap when its largest
// free block exceeds 65500, else that block. Empty when not even one row fits.
class WorkBuffer {
 public:
  explicit WorkBuffer(uint32_t rowBytes) {
    const uint32_t largest = rtl::MaxAvail();
    rows_ = (largest > 65500 ? 65000 : largest) / rowBytes;
    size_ = rows_ * rowBytes;
    block_ = rtl::GetMem(size_);
  }
  ~WorkBuffer() { rtl::FreeMem(block_, size_); }
  WorkBuffer(const WorkBuffer&) = delete;
  WorkBuffer& operator=(const WorkBuffer&) = delete;

  uint32_t Rows() const { return rows_; }
  pc::FarPtr Block() const { return block_; }
  uint8_t* Bytes() const { return rtl::HeapBytes(block_, size_); }

 private:
  uint32_t rows_ = 0, size_ = 0;
  pc::FarPtr block_ = 0;
};

void WriteInt16(uint8_t* p, int v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

int ReadInt16(const uint8_t* p) { return int16_t(p[0] | p[1] << 8); }

int FloorDiv8(int v) { return v >= 0 ? v / 8 : -((-v + 7) / 8); }

// The file is given up: closed and erased, whatever that leaves pending cleared.
void Discard(rtl::File& f) {
  rtl::Close(f);
  rtl::Erase(f);
  rtl::IOResult();
}

// Whether the whole transfer went. One that DOS reported as failed ends the program (after the
// file is closed, and erased when asked); a short one without an error is for the caller.
bool Transferred(uint32_t moved, uint32_t wanted, rtl::File& f, bool eraseOnError) {
  if (moved == wanted) return true;
  if (const uint16_t error = rtl::IOResult()) {
    if (eraseOnError) {
      Discard(f);
    } else {
      rtl::Close(f);
    }
    rtl::RunError(uint8_t(error));
  }
  return false;
}

bool ValidRect(int x1, int y1, int x2, int y2) {
  return 0 <= x1 && x1 <= x2 && x2 <= graph::kMaxX && 0 <= y1 && y1 <= y2 && y2 <= graph::kMaxY;
}

// Writes the header and the four planes, then closes the file; a short write erases it.
bool WriteScreenRect(rtl::File& f, int x1, int y1, int x2, int y2) {
  const int first = x1 / 8, bytes = x2 / 8 + 1 - first;
  std::array<uint8_t, kHeaderBytes> header{};
  WriteInt16(header.data(), y2 - y1);
  WriteInt16(header.data() + 2, bytes);
  uint16_t written = 0;
  rtl::BlockWrite(f, header.data(), kHeaderBytes, &written);
  bool done = Transferred(written, kHeaderBytes, f, true);
  SetRegister(kGraphicsIndex, kGraphicsMode, 0);
  {
    const WorkBuffer buffer{uint32_t(bytes)};
    done = done && buffer.Rows() > 0;
    const uint32_t capacity = buffer.Rows() * uint32_t(bytes);
    uint32_t used = 0;
    const auto flush = [&] {
      rtl::BlockWrite(f, buffer.Block(), uint16_t(used), &written);
      done = Transferred(written, used, f, true);
      used = 0;
      return done;
    };
    for (uint8_t plane = 0; plane < 4 && done; ++plane) {
      SetRegister(kGraphicsIndex, kReadMapSelect, plane);
      for (int y = y1; y <= y2 && done; ++y) {
        if (capacity - used < uint32_t(bytes) && !flush()) break;
        uint8_t* row = buffer.Bytes() + used;
        for (int i = 0; i < bytes; ++i) row[i] = pc::M().Peek(kVisiblePage + uint32_t(y * kRowBytes + first + i));
        used += uint32_t(bytes);
      }
    }
    if (done && used) flush();
  }
  SetRegister(kGraphicsIndex, kReadMapSelect, 0);
  if (!done) {
    Discard(f);
    return false;
  }
  rtl::Close(f);
  return true;
}

// What a loaded file covers of the viewport: file rows firstRow..lastRow and bytes
// firstByte..lastByte of each row, the row's byte 0 at screen byte column0 of row top0.
struct LoadArea {
  int rows, bytes;
  int top0, column0;
  int firstRow, lastRow, firstByte, lastByte;
};

LoadArea AreaFor(int x, int y, int rows, int bytes) {
  const graph::ViewSettings view = graph::GetViewSettings();
  LoadArea a{rows, bytes, y + view.y1, FloorDiv8(x + view.x1), 0, 0, 0, 0};
  a.firstRow = std::max(0, view.y1 - a.top0);
  a.lastRow = std::min(rows - 1, view.y2 - a.top0);
  a.firstByte = std::max(0, view.x1 / 8 - a.column0);
  a.lastByte = std::min(bytes - 1, view.x2 / 8 - a.column0);
  return a;
}

// Copies the kept rows of each plane from the file into video memory, up to the file's end.
void DrawPlanes(rtl::File& f, const LoadArea& a, bool deleteAfter) {
  if (a.firstRow > a.lastRow || a.firstByte > a.lastByte) return;
  SetRegister(kGraphicsIndex, kGraphicsMode, 0);
  SetRegister(kGraphicsIndex, kBitMask, 0xFF);
  const WorkBuffer buffer{uint32_t(a.bytes)};
  bool done = buffer.Rows() > 0;
  for (int plane = 0; plane < 4 && done; ++plane) {
    SetRegister(kSequencerIndex, kMapMask, uint8_t(1 << plane));
    for (int row = a.firstRow; row <= a.lastRow && done; row += int(buffer.Rows())) {
      const uint32_t wanted = std::min<uint32_t>(buffer.Rows(), uint32_t(a.lastRow - row + 1)) * uint32_t(a.bytes);
      rtl::Seek(f, int32_t(kHeaderBytes + uint32_t((plane * a.rows + row) * a.bytes)));
      uint16_t got = 0;
      rtl::BlockRead(f, buffer.Block(), uint16_t(wanted), &got);
      done = Transferred(got, wanted, f, deleteAfter);
      for (int k = 0; k < got / a.bytes; ++k) {
        const uint8_t* source = buffer.Bytes() + k * a.bytes;
        const uint32_t target = kVisiblePage + uint32_t((a.top0 + row + k) * kRowBytes + a.column0);
        for (int i = a.firstByte; i <= a.lastByte; ++i) pc::M().Poke(target + uint32_t(i), source[i]);
      }
    }
  }
  SetRegister(kSequencerIndex, kMapMask, 0x0F);
}

}  // namespace

void SaveScreenRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view fileName, bool& ok) {
  ok = false;
  if (!ValidRect(x1, y1, x2, y2)) return;
  rtl::File f;
  rtl::Assign(f, fileName);
  if (CreateNew(f, 1)) {
    rtl::IOResult();
    return;
  }
  ok = WriteScreenRect(f, x1, y1, x2, y2);
}

void SaveScreenToTempFile(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view prefix,
                          std::string& fileName, bool& ok) {
  ok = false;
  fileName.clear();
  if (!ValidRect(x1, y1, x2, y2)) return;
  rtl::File f;
  const std::string name = CreateTempFile(f, prefix, "tmp", 1);
  if (name.empty()) {
    rtl::IOResult();
    return;
  }
  ok = WriteScreenRect(f, x1, y1, x2, y2);
  if (ok) fileName = name;
}

void LoadScreenRect(int16_t x, int16_t y, std::string_view fileName, bool deleteAfter, bool& ok) {
  ok = false;
  rtl::File f;
  rtl::Assign(f, fileName);
  const uint8_t mode = rtl::FileMode;
  rtl::FileMode = 0;  // only read
  rtl::Reset(f, 1);
  rtl::FileMode = mode;
  if (!rtl::IsOpen(f)) {
    rtl::IOResult();
    return;
  }
  std::array<uint8_t, kHeaderBytes> header{};
  uint16_t got = 0;
  rtl::BlockRead(f, header.data(), kHeaderBytes, &got);
  const bool whole = Transferred(got, kHeaderBytes, f, deleteAfter);
  const int rows = ReadInt16(header.data()) + 1, bytes = ReadInt16(header.data() + 2);
  // A header beyond the screen is no rectangle of it.
  ok = whole && rows >= 1 && rows <= kScreenRows && bytes >= 1 && bytes <= kRowBytes;
  if (ok) DrawPlanes(f, AreaFor(x, y, rows, bytes), deleteAfter);
  rtl::Close(f);
  if (deleteAfter) rtl::Erase(f);
}

void CopyFrontPageToBack() {
  SetRegister(kGraphicsIndex, kGraphicsMode, 1);  // write mode 1 stores the latches a read loaded
  for (uint32_t i = 0; i < uint32_t(kScreenRows * kRowBytes); ++i) {
    pc::M().Peek(kVisiblePage + i);
    pc::M().Poke(kHiddenPage + i, 0);
  }
  SetRegister(kGraphicsIndex, kGraphicsMode, 0);
}

}  // namespace toolkit
