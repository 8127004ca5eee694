/*
 * Turns the run-length data of a PCX source into rows of screen colour indices. Open checks the
 * header, builds the table from palette index to colour and sets the read position; NextRow then
 * has to be called once per row, from the top down. For each row FillLine unpacks the stored bytes
 * of all planes, drawing on NextByte and NextRead, and NextRow combines the planes and maps the
 * colours. A run that crosses a line end is carried between calls, so rows cannot be skipped or
 * decoded out of order.
 */
#include "platform/picture/pcx_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/picture/colours.h"
#include "platform/picture/results.h"

namespace picture {
namespace {

constexpr uint32_t kEndPaletteSize = 769;  // 0Ch, then 256 RGB triples
constexpr uint8_t kEndPaletteMark = 0x0C;
constexpr uint32_t kReadChunk = 4096;

// Each bit of a byte, leftmost first, as one byte 0 or 1 of eight.
constexpr std::array<uint64_t, 256> MakeBitSpread() {
  std::array<uint64_t, 256> spread{};
  // The leftmost pixel lands in the lowest byte: 80h gives 1, and 01h gives a 1 in the highest
  // byte.
  for (int b = 0; b < 256; ++b)
    for (int j = 0; j < 8; ++j) spread[b] |= uint64_t((b >> (7 - j)) & 1) << (8 * j);
  return spread;
}
constexpr std::array<uint64_t, 256> kBitSpread = MakeBitSpread();

// A short read counts as a failure, since ReadAt may answer with fewer bytes than asked.
bool ReadExactly(ByteSource& source, uint32_t offset, uint8_t* dst, uint32_t n) {
  const auto got = source.ReadAt(offset, dst, n);
  return got && *got == n;
}

}  // namespace

// Asking for the size first tells a source that cannot be used (kKitFileError) from one too short
// for a header (kKitBadPicture). The header is filled in even when the check on it then fails.
int16_t ReadPcxHeader(ByteSource& source, PcxHeader& header) {
  uint8_t raw[kPcxHeaderSize];
  if (!source.Size()) return kKitFileError;
  if (!ReadExactly(source, 0, raw, sizeof raw)) return kKitBadPicture;
  header = ParsePcxHeader(raw);
  return IsPcxHeader(header) ? kKitOk : kKitBadPicture;
}

// Keeps a pointer to source, which must outlive the decoding. Call NextRow only after kKitOk, as
// the line buffers and the read position are set last.
int16_t PcxDecoder::Open(ByteSource& source) {
  source_ = &source;
  if (const int16_t r = ReadPcxHeader(source, header_); r != kKitOk) return r;
  const auto layout = LayoutOf(header_);
  if (!layout) return kKitUnsupported;
  // NextRow indexes the line up to the picture's width with no check of its own, so it relies on
  // this one.
  if (!LinesHoldWidth(header_)) return kKitBadPicture;
  layout_ = *layout;
  width_ = PcxWidth(header_);
  height_ = PcxHeight(header_);

  const uint32_t size = *source.Size();
  std::vector<uint8_t> palette(header_.palette, header_.palette + sizeof header_.palette);
  dataEnd_ = size;
  if (layout_ == PcxLayout::kByte) {
    // Keeps the subtractions below from wrapping or reaching into the header. In a file of 2000
    // bytes the palette starts at 1231, and the data ends there.
    if (size < kPcxHeaderSize + kEndPaletteSize) return kKitBadPicture;
    palette.resize(kEndPaletteSize);
    if (!ReadExactly(source, size - kEndPaletteSize, palette.data(), kEndPaletteSize) ||
        palette[0] != kEndPaletteMark)
      return kKitBadPicture;
    // Without the mark byte, entry i starts at 3 * i, as in the header's palette.
    palette.erase(palette.begin());
    dataEnd_ = size - kEndPaletteSize;
  }
  colourOf_.fill(0);
  for (size_t i = 0; i < palette.size() / 3; ++i)
    colourOf_[i] = DefaultColourIndex(Rgb{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]});

  const size_t indices = layout_ == PcxLayout::kByte ? 256 : layout_ == PcxLayout::kPlanes4 ? 16 : 2;
  sameColours_ = true;
  // Only the indices this layout can produce count, so a two-colour picture needs just entries 0
  // and 1 to match. NextRow then skips the mapping of whole bytes.
  for (size_t i = 0; i < indices; ++i) sameColours_ = sameColours_ && colourOf_[i] == i;
  line_.assign(size_t(header_.planes) * header_.bytesPerLine, 0);
  indices_.assign(size_t(header_.bytesPerLine) * 8, 0);
  row_ = 0;
  runLeft_ = 0;
  data_.clear();
  dataUsed_ = 0;
  readAt_ = kPcxHeaderSize;
  return kKitOk;
}

// Called only when data_ is used up, since it overwrites it. Stopping at dataEnd_ keeps the end
// palette from being taken for pixels. A short read is accepted, and the next call goes on from
// where it ended.
int PcxDecoder::NextRead() {
  const uint32_t n = std::min(kReadChunk, dataEnd_ > readAt_ ? dataEnd_ - readAt_ : 0);
  if (n == 0) return -1;
  data_.resize(n);
  const auto got = source_->ReadAt(readAt_, data_.data(), n);
  if (!got || *got == 0) return -1;
  data_.resize(*got);
  readAt_ += *got;
  dataUsed_ = 0;
  return data_[dataUsed_++];
}

int16_t PcxDecoder::FillLine() {
  size_t at = 0;
  while (at < line_.size()) {
    if (runLeft_ == 0) {
      const int b = NextByte();
      if (b < 0) return kKitBadPicture;
      if (b < 0xC0) {
        line_[at++] = uint8_t(b);
        continue;
      }
      const int value = NextByte();
      if (value < 0) return kKitBadPicture;
      runValue_ = uint8_t(value);
      // C5h 07h sets up five bytes of 07h, and C1h C8h a single C8h. C0h gives a count of 0: its
      // value byte is consumed and nothing is stored.
      runLeft_ = uint32_t(b & 0x3F);
    }
    // With 3 bytes of the line left and a run of 10, 3 are filled now and 7 stay in runLeft_ for
    // the next line.
    const size_t n = std::min<size_t>(runLeft_, line_.size() - at);
    std::fill_n(line_.begin() + ptrdiff_t(at), n, runValue_);
    at += n;
    runLeft_ -= uint32_t(n);
  }
  // NextRow raises row_ only after this returns, so row_ is still the number of the line just
  // filled.
  return row_ + 1 == height_ && runLeft_ > 0 ? kKitBadPicture : kKitOk;
}

int16_t PcxDecoder::NextRow(uint8_t* colours) {
  if (!source_ || row_ >= height_) return kKitBadArgument;
  if (const int16_t r = FillLine(); r != kKitOk) return r;
  ++row_;
  const size_t bytes = header_.bytesPerLine;
  if (layout_ == PcxLayout::kByte) {
    for (uint32_t x = 0; x < width_; ++x) colours[x] = colourOf_[line_[x]];
    return kKitOk;
  }
  // Eight pixels from each byte of the planes, one in each byte of `eight`, the first lowest.
  // The bytes whose pixels all lie in the row go straight into it, their colours mapped there.
  const int planes = layout_ == PcxLayout::kPlanes4 ? 4 : 1;
  // A row 20 wide with 4 bytes per plane has 2 whole bytes: pixels 0..15 go straight to colours.
  // The rest pass through indices_, because writing eight at a time would overrun the caller's
  // row.
  const size_t whole = std::min<size_t>(bytes, width_ / 8);
  const uint8_t* colourOf = colourOf_.data();
  const uint8_t* line = line_.data();
  for (size_t i = 0; i < bytes; ++i) {
    uint64_t eight = 0;
    // Plane p supplies bit p of the index: bits 1, 0, 1, 1 from planes 0 to 3 make 1 + 4 + 8 = 13.
    // The shift is at most 3, so no pixel spills into its neighbour's byte.
    for (int p = 0; p < planes; ++p) eight |= kBitSpread[line[p * bytes + i]] << p;
    if (i < whole && !sameColours_) {
      uint64_t mapped = 0;
      for (int j = 0; j < 8; ++j) mapped |= uint64_t(colourOf[uint8_t(eight >> (8 * j))]) << (8 * j);
      eight = mapped;
    }
    uint8_t* to = i < whole ? colours + 8 * i : &indices_[8 * i];
    // The first pixel is in the lowest byte, which a plain copy puts first only on a little-endian
    // host.
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(to, &eight, 8);
    } else {
      for (int j = 0; j < 8; ++j) to[j] = uint8_t(eight >> (8 * j));
    }
  }
  // The pixels after the last whole byte were stored unmapped, so they get their colours here, and
  // the padding beyond the width is dropped.
  for (uint32_t x = uint32_t(8 * whole); x < width_; ++x) colours[x] = colourOf[indices_[x]];
  return kKitOk;
}

}  // namespace picture
