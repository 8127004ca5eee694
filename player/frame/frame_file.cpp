#include "player/frame/frame_file.h"

#include <cmath>

#include "platform/rtl/io_result.h"
#include "player/show/read_only.h"
#include "toolkit/services/maths/view_math.h"

namespace player {

toolkit::BufferedFile FrameStream;
FrameHeaderRecord FrameHeader;

namespace {

constexpr rtl::Real48 kUnitScale{{0x81, 0, 0, 0, 0, 0}};
constexpr double kSmallestScale = 1.0 / 512;

template <class T>
void ReadField(T& field) {
  FrameStream.Read(&field, uint16_t(sizeof(T)));
}

bool UsableScale(rtl::Real48 scale) {
  const double value = rtl::ToDouble(scale);
  return std::isfinite(value) && value >= kSmallestScale;
}

}  // namespace

bool OpenFrameStream(std::string_view name) {
  rtl::IOResult();
  FrameStream.Assign(name);
  {
    ReadOnlyFileMode readOnly;
    FrameStream.Reset(kFrameBufferSize);
  }
  if (rtl::IOResult() == 0) return true;
  FrameStream.Close();
  return false;
}

void ReadFrameHeader() {
  toolkit::ViewStateRecord& view = toolkit::ViewState;
  FrameStream.Seek(0);
  ReadField(FrameHeader.Version);
  ReadField(view.OriginX);
  ReadField(view.OriginY);
  ReadField(view.Scale);
  ReadField(FrameHeader.ObliqueAngle);
  ReadField(FrameHeader.ObliqueFactor);
  ReadField(FrameHeader.Reserved);
  if (!UsableScale(view.Scale)) view.Scale = kUnitScale;
  view.FixedScale = toolkit::FixedScaleOf(view.Scale);
  toolkit::SetObliqueAngle(rtl::ToReal48(FrameHeader.ObliqueAngle));
  toolkit::SetObliqueFactor(FrameHeader.ObliqueFactor);
}

void SetDefaultView() {
  toolkit::ViewState.OriginX = 0;
  toolkit::ViewState.OriginY = 0;
  toolkit::ViewState.Scale = kUnitScale;
  toolkit::ViewState.FixedScale = 256;
}

}  // namespace player
