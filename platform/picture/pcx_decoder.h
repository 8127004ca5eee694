#pragma once
// Decodes a PCX picture line by line into colour indices of the screen. The palette of the
// picture (16 colours in the header, or 256 at the end of the file) is mapped to the nearest of
// the 16 default EGA colours, so a picture shows in the EGA's colours whatever it was drawn with.
//
// Run-length data: a byte C0h..FFh repeats the next byte (its low 6 bits times), any other byte
// stands for itself. A run may go on into the next line; a run past the picture's last line, or
// data that ends before it, is a damaged picture. Only the data lies between the header and the
// end palette; nothing is read or written outside the lines.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/picture/byte_source.h"
#include "platform/picture/pcx_header.h"

namespace picture {

// The header of the picture in source; kKitOk, or why it is not one the kit knows.
int16_t ReadPcxHeader(ByteSource& source, PcxHeader& header);

class PcxDecoder {
 public:
  // Reads and checks the header and the palette.
  int16_t Open(ByteSource& source);

  const PcxHeader& Header() const { return header_; }
  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }

  // Decodes the next line into Width() colour indices 0..15.
  int16_t NextRow(uint8_t* colours);

 private:
  int16_t FillLine();
  // The next data byte, or -1 when the data has ended or cannot be read.
  int NextByte() { return dataUsed_ < data_.size() ? data_[dataUsed_++] : NextRead(); }
  // NextByte once the bytes read so far are used: reads on.
  int NextRead();

  ByteSource* source_ = nullptr;
  PcxHeader header_{};
  PcxLayout layout_ = PcxLayout::kPlanes4;
  uint32_t width_ = 0, height_ = 0;
  uint32_t row_ = 0;
  std::array<uint8_t, 256> colourOf_{};  // picture palette index -> colour index
  bool sameColours_ = false;              // every index the picture can hold maps to itself
  std::vector<uint8_t> line_;             // all planes of one line, as stored
  std::vector<uint8_t> indices_;          // one line's palette indices
  uint8_t runValue_ = 0;
  uint32_t runLeft_ = 0;
  std::vector<uint8_t> data_;  // what has been read of the data and not yet used
  size_t dataUsed_ = 0;
  uint32_t readAt_ = 0, dataEnd_ = 0;
};

}  // namespace picture
