/*
 * Packs the current view into a fixed byte layout and writes it to a temporary file. A name is
 * returned only for a file written whole; otherwise the file is erased and the error state
 * cleared.
 */
#include "player/objects/view_state_file.h"

#include "platform/rtl/files.h"
#include "platform/rtl/io_result.h"
#include "player/frame/frame_file.h"
#include "player/show/show_state.h"
#include "toolkit/services/files/temp_names.h"
#include "toolkit/services/maths/view_math.h"

namespace player {

std::array<uint8_t, kViewStateBytes> ViewStateBytes() {
  std::array<uint8_t, kViewStateBytes> bytes{};
  size_t at = 1;  // byte 0: the empty name's length
  // The low byte goes first: -2 is 0xFFFE and is stored as FE FF.
  const auto word = [&](int16_t v) {
    bytes.at(at++) = uint8_t(uint16_t(v));
    bytes.at(at++) = uint8_t(uint16_t(v) >> 8);
  };
  const auto real = [&](const rtl::Real48& v) {
    for (const uint8_t b : v.bytes) bytes.at(at++) = b;
  };
  // The order of these calls is the file's layout: 1 + 4 + 6 + 8 + 6 + 2 = 27 bytes.
  word(toolkit::ViewState.OriginX);
  word(toolkit::ViewState.OriginY);
  real(toolkit::ViewState.Scale);
  word(FrameWindow.x1);
  word(FrameWindow.y1);
  word(FrameWindow.x2);
  word(FrameWindow.y2);
  real(FrameHeader.ObliqueFactor);
  word(FrameHeader.ObliqueAngle);
  return bytes;
}

std::string SaveViewStateToTempFile() {
  rtl::File file;
  const std::string name = toolkit::CreateTempFile(file, "", "cfg", 1);
  if (name.empty()) {
    rtl::IOResult();
    return {};
  }
  const std::array<uint8_t, kViewStateBytes> bytes = ViewStateBytes();
  uint16_t written = 0;
  rtl::BlockWrite(file, bytes.data(), uint16_t(bytes.size()), &written);
  rtl::Close(file);
  // A full disk can shorten the write without an I/O error, so the count is checked too.
  if (rtl::IOResult() == 0 && written == bytes.size()) return name;
  rtl::Erase(file);
  rtl::IOResult();
  return {};
}

}  // namespace player
