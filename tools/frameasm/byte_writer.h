#pragma once
// The bytes of an output file as they are assembled: little-endian words, Real48 values and
// length-prefixed CP866 strings.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/real48.h"

namespace frameasm {

// A string as the stream stores it: a length byte, then the characters. The length byte is
// normally the character count; a stated one may differ.
struct StreamString {
  uint8_t length = 0;
  std::string chars;
};

class ByteWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void I16(int16_t v) { U16(uint16_t(v)); }
  void U16(uint16_t v) {
    U8(uint8_t(v & 0xFF));
    U8(uint8_t(v >> 8));
  }
  void I32(int32_t v) {
    U16(uint16_t(uint32_t(v) & 0xFFFF));
    U16(uint16_t(uint32_t(v) >> 16));
  }
  void Real(const rtl::Real48& r) { bytes_.insert(bytes_.end(), r.bytes.begin(), r.bytes.end()); }
  void Raw(const std::vector<uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  void Str(const StreamString& s) {
    U8(s.length);
    bytes_.insert(bytes_.end(), s.chars.begin(), s.chars.end());
  }

  void PatchI16(size_t at, int16_t v) {
    bytes_[at] = uint8_t(uint16_t(v) & 0xFF);
    bytes_[at + 1] = uint8_t(uint16_t(v) >> 8);
  }
  // Drops the last n bytes (n at most size()).
  void Cut(size_t n) { bytes_.resize(bytes_.size() - n); }

  size_t size() const { return bytes_.size(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace frameasm
