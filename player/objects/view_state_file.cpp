#include "player/objects/view_state_file.h"

#include <cstring>

#include "platform/rtl/files.h"
#include "platform/rtl/io_result.h"
#include "player/frame_file.h"
#include "player/show_state.h"
#include "toolkit/services/temp_names.h"
#include "toolkit/services/view_math.h"

namespace player {

namespace {

class Bytes {
 public:
  explicit Bytes(std::array<uint8_t, kViewStateBytes>& out) : out_(out) {}
  void Byte(uint8_t v) { out_.at(at_++) = v; }
  void Word(int16_t v) {
    Byte(uint8_t(uint16_t(v)));
    Byte(uint8_t(uint16_t(v) >> 8));
  }
  void Real(const rtl::Real48& v) {
    for (const uint8_t b : v.bytes) Byte(b);
  }

 private:
  std::array<uint8_t, kViewStateBytes>& out_;
  size_t at_ = 0;
};

}  // namespace

std::array<uint8_t, kViewStateBytes> ViewStateBytes() {
  std::array<uint8_t, kViewStateBytes> bytes{};
  Bytes out(bytes);
  out.Byte(0);
  out.Word(toolkit::ViewState.OriginX);
  out.Word(toolkit::ViewState.OriginY);
  out.Real(toolkit::ViewState.Scale);
  out.Word(FrameWindow.x1);
  out.Word(FrameWindow.y1);
  out.Word(FrameWindow.x2);
  out.Word(FrameWindow.y2);
  out.Real(FrameHeader.ObliqueFactor);
  out.Word(FrameHeader.ObliqueAngle);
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
  if (rtl::IOResult() == 0 && written == bytes.size()) return name;
  rtl::Erase(file);
  rtl::IOResult();
  return {};
}

}  // namespace player
