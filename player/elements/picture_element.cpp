#include "player/elements/picture_element.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/graph/graph.h"
#include "platform/pc/far_ptr.h"
#include "platform/picture/display_types.h"
#include "platform/picture/kit.h"
#include "platform/rtl/heap.h"
#include "player/drawing/frame_viewport.h"
#include "player/frame/frame_file.h"
#include "player/show/show_paths.h"
#include "player/show/show_state.h"
#include "player/show/unopened_files.h"
#include "toolkit/services/children/program_block.h"
#include "toolkit/services/files/path_names.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/mouse/soft_cursor.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/services/screen/latch_copy.h"
#include "toolkit/services/screen/transition_effects.h"

namespace player {
namespace {

using picture::KitBuffer;
using picture::PcxHeader;

constexpr int16_t kPictureDisplayType = picture::kEga640x350x16;
constexpr int16_t kVisiblePage = 0, kHiddenPage = 1;
constexpr uint32_t kRoomAboveHeap = 1000;
constexpr uint16_t kMapBoxColour = 12;
// The frame's picture record is held on the heap in its stored form (name of capacity 80, x, y,
// scale, effect, variant) while it is shown, so the heap's top, and with it the trimmed block,
// stands where the record leaves it.
constexpr uint32_t kStoredPictureBytes = 1 + 80 + 2 + 2 + 6 + 2 + 2;

// Whether the disk swap that is active was started for a picture, which then ends it.
bool PictureStartedDiskSwap = false;

// The working storage of one picture: two buffer descriptors (A, the picture and later the
// visible part; B, the cut-out) and the header, heap blocks freed when it goes.
class PictureWorkspace {
 public:
  PictureWorkspace()
      : a_(rtl::New<KitBuffer>()), b_(rtl::New<KitBuffer>()), header_(rtl::New<PcxHeader>()) {}
  ~PictureWorkspace() {
    rtl::Dispose<PcxHeader>(header_);
    rtl::Dispose<KitBuffer>(b_);
    rtl::Dispose<KitBuffer>(a_);
  }
  PictureWorkspace(const PictureWorkspace&) = delete;
  PictureWorkspace& operator=(const PictureWorkspace&) = delete;

  KitBuffer& A() { return rtl::Deref<KitBuffer>(a_); }
  KitBuffer& B() { return rtl::Deref<KitBuffer>(b_); }
  PcxHeader& Header() { return rtl::Deref<PcxHeader>(header_); }

 private:
  pc::FarPtr a_, b_, header_;
};

// The heap's end as it was before the program's block was trimmed.
struct TrimmedBlock {
  pc::FarPtr heapEnd;
};

// The block ends kRoomAboveHeap bytes above the heap's top (rounded up to a paragraph), and so
// does the heap meanwhile, so that it never reaches into memory DOS may give away. With less room
// than that left, both keep the heap area's end: the heap never grows past its own memory.
TrimmedBlock TrimProgramBlock() {
  const TrimmedBlock trimmed{rtl::HeapEnd()};
  const uint32_t top = pc::LinearOf(rtl::HeapPtr()) + kRoomAboveHeap;
  const pc::FarPtr end =
      top < pc::LinearOf(trimmed.heapEnd) ? pc::MakeFar(uint16_t(top >> 4), uint16_t(top & 0xF)) : trimmed.heapEnd;
  toolkit::ResizeProgramBlock(toolkit::ParagraphsUpTo(end));
  rtl::SetHeapEnd(end);
  return trimmed;
}

// The block ends at the end of the heap area again.
void RestoreProgramBlock(const TrimmedBlock& trimmed) {
  rtl::SetHeapEnd(trimmed.heapEnd);
  toolkit::ResizeProgramBlock(toolkit::ParagraphsUpTo(trimmed.heapEnd));
}

void EndPictureDiskSwap() {
  if (!PictureStartedDiskSwap) return;
  picture::KitEndDiskSwap(0);
  PictureStartedDiskSwap = false;
}

// Round(length * times / by), each step as the 6-byte real takes it; nothing when by is 0.
std::optional<int32_t> Rescaled(int32_t length, double times, double by) {
  if (by == 0.0) return std::nullopt;
  return rtl::RoundSaturating(toolkit::AsReal48(toolkit::AsReal48(double(length) * times) / by));
}

double ViewScale() { return rtl::ToDouble(toolkit::ViewState.Scale); }

uint16_t Extent(uint16_t min, uint16_t max) { return uint16_t(max - min); }

// A rectangle of pixels, its corners inclusive.
struct PixelBox {
  int32_t x1, y1, x2, y2;
};

// The frame window's part of the box; nothing when it has no width or no height.
std::optional<PixelBox> VisiblePart(const PixelBox& r) {
  const ScreenRect& window = FrameWindow;
  const PixelBox v{std::max<int32_t>(window.x1, r.x1), std::max<int32_t>(window.y1, r.y1),
                   std::min<int32_t>(window.x2, r.x2), std::min<int32_t>(window.y2, r.y2)};
  if (v.x1 >= v.x2 || v.y1 >= v.y2) return std::nullopt;
  return v;
}

// The transition effect of the picture, when its number selects a filled entry.
toolkit::TransitionEffect EffectOf(const PictureElement& picture) {
  if (picture.effect < 1 || picture.effect > toolkit::kTransitionEffects) return nullptr;
  return toolkit::TransitionTable[size_t(picture.effect)];
}

// The byte cells under the box, its last row and column included.
toolkit::CellBlock CellsUnder(const PixelBox& v) {
  const int first = v.x1 >> 3;
  return {first, v.y1, (v.x2 >> 3) - first + 1, v.y2 - v.y1 + 1};
}

// Draws the picture's pixels from (srcX, srcY) on at (dstX, dstY) of the page, up to the window's
// right and bottom edges.
using DrawPicturePart = std::function<void(int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY, int16_t page)>;

DrawPicturePart FromBuffer(const KitBuffer& buffer) {
  return [&buffer](int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY, int16_t page) {
    picture::KitDisplayBuffer(buffer, int16_t(srcX), int16_t(srcY), int16_t(dstX), int16_t(dstY), FrameWindow.x2,
                              FrameWindow.y2, page);
  };
}

DrawPicturePart FromDecoded(const picture::DecodedPicture& decoded) {
  return [&decoded](int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY, int16_t page) {
    picture::KitDisplayDecoded(decoded, int16_t(srcX), int16_t(srcY), int16_t(dstX), int16_t(dstY), FrameWindow.x2,
                               FrameWindow.y2, page);
  };
}

// The picture's pixels from (srcX, srcY) on, drawn over the visible part v of the screen: through
// the picture's effect when it has one, and then on the visible page in any case. The effect
// copies whole byte cells of the hidden page, so the hidden page first takes the visible page's
// cells under v, and the pixels beside the picture in its first and last byte stay as they were;
// the drawing afterwards shows what the effect's strips leave out (the last row and byte column,
// more when v does not start on a byte). The pointer is off the screen meanwhile.
void Present(const PictureElement& picture, const DrawPicturePart& draw, int32_t srcX, int32_t srcY,
             const PixelBox& v) {
  const bool pointerShown = toolkit::SoftCursorHide();
  if (const toolkit::TransitionEffect effect = EffectOf(picture)) {
    toolkit::LatchCopyToHidden(CellsUnder(v));
    draw(srcX, srcY, v.x1, v.y1, kHiddenPage);
    effect(int16_t(v.x1), int16_t(v.y1), int16_t(v.x2), int16_t(v.y2), uint8_t(picture.variant));
  }
  draw(srcX, srcY, v.x1, v.y1, kVisiblePage);
  if (pointerShown) toolkit::SoftCursorShow();
}

// One picture pixel is one screen pixel: the part inside the window straight from the picture.
void ShowDirect(const PictureElement& picture, const PcxHeader& header, const DrawPicturePart& draw) {
  const int32_t sx = toolkit::WorldToScreenX(picture.at.x), sy = toolkit::WorldToScreenY(picture.at.y);
  const PixelBox r{sx, sy, sx + Extent(header.xmin, header.xmax), sy + Extent(header.ymin, header.ymax)};
  if (const std::optional<PixelBox> v = VisiblePart(r)) Present(picture, draw, v->x1 - sx, v->y1 - sy, *v);
}

// Shown pixel for pixel, a picture that is not too large goes from the file to the screen
// through the host's memory; buffer A, made all the same, is only freed.
bool DecodedWhole(const PictureElement& picture, const PcxHeader& header) {
  return picture.scale == toolkit::ViewState.Scale &&
         uint64_t(picture::PcxWidth(header)) * picture::PcxHeight(header) <= picture::kMostDecodedPixels;
}

bool SpanFitsBuffer(int32_t first, int32_t last) {
  const int64_t size = int64_t(last) - first + 1;
  return size >= 1 && size <= INT16_MAX;
}

int32_t Sum(int32_t a, int32_t b) { return int32_t(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX)); }

// The cut-out of the picture under the visible part v of a picture whose top-left corner is at
// (sx, sy): its first pixel and its last, in picture pixels. Where rounding would take it past
// the picture's last column or row, it ends there: pixels beyond the picture have no colour.
std::optional<PixelBox> CutOut(const PixelBox& v, int32_t sx, int32_t sy, double scale, const PcxHeader& header) {
  const auto picturePixels = [&](int32_t screenPixels) { return Rescaled(screenPixels, scale, ViewScale()); };
  const std::optional<int32_t> cw = picturePixels(v.x2 - v.x1), ch = picturePixels(v.y2 - v.y1);
  const std::optional<int32_t> cx = picturePixels(v.x1 - sx), cy = picturePixels(v.y1 - sy);
  if (!cw || !ch || !cx || !cy) return std::nullopt;
  return PixelBox{*cx, *cy, std::min<int32_t>(Sum(*cx, *cw), Extent(header.xmin, header.xmax)),
                  std::min<int32_t>(Sum(*cy, *ch), Extent(header.ymin, header.ymax))};
}

// At another scale: the picture's cut-out under the window, resampled to the visible part.
// work.A() holds the whole picture; whatever fails, every buffer made is freed.
void ShowScaled(const PictureElement& picture, const PcxHeader& header, PictureWorkspace& work) {
  const double scale = rtl::ToDouble(picture.scale);
  const int32_t sx = toolkit::WorldToScreenX(picture.at.x), sy = toolkit::WorldToScreenY(picture.at.y);
  const std::optional<int32_t> w = Rescaled(Extent(header.xmin, header.xmax), ViewScale(), scale);
  const std::optional<int32_t> h = Rescaled(Extent(header.ymin, header.ymax), ViewScale(), scale);
  std::optional<PixelBox> v, cut;
  if (w && h) v = VisiblePart({sx, sy, Sum(sx, *w), Sum(sy, *h)});
  if (v) cut = CutOut(*v, sx, sy, scale, header);
  if (!cut || !CreatePictureBuffer(work.B(), cut->x1, cut->y1, cut->x2, cut->y2)) {
    picture::KitFreeBuffer(work.A());
    return;
  }
  const int16_t copied = picture::KitCopyRegion(work.A(), int16_t(cut->x1), int16_t(cut->y1), int16_t(cut->x2),
                                                int16_t(cut->y2), work.B(), 0, 0, 0);
  picture::KitFreeBuffer(work.A());
  if (!CreatePictureBuffer(work.A(), v->x1, v->y1, v->x2, v->y2)) {
    picture::KitFreeBuffer(work.B());
    return;
  }
  if (copied == picture::kKitOk && picture::KitScaleBuffer(work.B(), work.A()) == picture::kKitOk)
    Present(picture, FromBuffer(work.A()), 0, 0, *v);
  picture::KitFreeBuffer(work.A());
  picture::KitFreeBuffer(work.B());
}

// The picture loaded into work.A(), which it frees, and drawn on the whole screen.
void LoadAndDraw(const PictureElement& picture, PictureWorkspace& work) {
  const bool decodedWhole = DecodedWhole(picture, work.Header());
  static picture::DecodedPicture decoded;  // its memory serves every picture of the run
  const int16_t loaded = decodedWhole ? picture::KitDecodePcx(picture.fileName, decoded)
                                      : picture::KitLoadPcx(picture.fileName, work.A(), 0, 0);
  if (loaded != picture::kKitOk) {
    picture::KitFreeBuffer(work.A());
    return;
  }
  const bool inFrameViewport = InsideFrameViewport;
  if (inFrameViewport) LeaveFrameViewport();
  if (picture.scale == toolkit::ViewState.Scale) {
    ShowDirect(picture, work.Header(), decodedWhole ? FromDecoded(decoded) : FromBuffer(work.A()));
    picture::KitFreeBuffer(work.A());
  } else {
    ShowScaled(picture, work.Header(), work);
  }
  if (inFrameViewport) EnterFrameViewport();
}

void DrawPictureBox(const PictureElement& picture, int16_t width, int16_t height) {
  toolkit::PushGraphState();
  graph::SetColor(kMapBoxColour);
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  const int px = toolkit::WorldToScreenX(picture.at.x), py = toolkit::WorldToScreenY(picture.at.y);
  graph::Rectangle(px, py, px + width, py + height);
  graph::Line(px, py, px + width, py + height);
  graph::Line(px, py + height, px + width, py);
  toolkit::PopGraphState();
}

int16_t Saturated16(int32_t v) { return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

void ShowFramePicture(const PictureRecord& record, bool mapMode) {
  const pc::FarPtr held = rtl::GetMem(kStoredPictureBytes);
  PictureElement picture = record;
  picture.fileName =
      toolkit::FullPathName(ResolveRelativePath(DirectoryPart(FrameStream.FullName()), record.fileName));
  if (PictureKind(picture.fileName) == picture::kKitFileError) ReportIfUnopenable("picture", picture.fileName);
  int16_t width = 0, height = 0;
  if (!mapMode)
    ShowPicture(picture);
  else if (PictureSize(picture, width, height) == picture::kKitOk)
    DrawPictureBox(picture, width, height);
  rtl::FreeMem(held, kStoredPictureBytes);
}

void ShowPicture(const PictureElement& picture) {
  PictureWorkspace work;
  if (!PictureShowable(picture.fileName)) return;
  PcxHeader& header = work.Header();
  if (picture::KitReadPcxHeader(picture.fileName, header) != picture::kKitOk) return;
  const TrimmedBlock trimmed = TrimProgramBlock();
  if (CreatePictureBuffer(work.A(), header.xmin, header.ymin, header.xmax, header.ymax)) {
    LoadAndDraw(picture, work);
    EndPictureDiskSwap();
  }
  RestoreProgramBlock(trimmed);
}

int16_t PictureSize(const PictureElement& picture, int16_t& width, int16_t& height) {
  PcxHeader header;
  if (const int16_t result = picture::KitReadPcxHeader(picture.fileName, header); result != picture::kKitOk)
    return result;
  const double scale = rtl::ToDouble(picture.scale);
  const std::optional<int32_t> w = Rescaled(Extent(header.xmin, header.xmax), ViewScale(), scale);
  const std::optional<int32_t> h = Rescaled(Extent(header.ymin, header.ymax), ViewScale(), scale);
  if (!w || !h) return picture::kKitBadArgument;
  width = Saturated16(*w);
  height = Saturated16(*h);
  return picture::kKitOk;
}

int16_t PictureKind(std::string_view fileName) {
  const int16_t type = picture::KitFileDisplayType(fileName);
  if (picture::KitCheckDisplayType(type) == picture::kKitOk) return type;
  PcxHeader header;
  if (const int16_t result = picture::KitReadPcxHeader(fileName, header); result != picture::kKitOk) return result;
  return picture::KitDisplayTypeFromFormat(header.planes, header.bitsPerPixel);
}

bool PictureShowable(std::string_view fileName) { return PictureKind(fileName) >= kPictureDisplayType; }

bool CreatePictureBuffer(KitBuffer& buffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!SpanFitsBuffer(x1, x2) || !SpanFitsBuffer(y1, y2)) return false;
  const int16_t w = int16_t(x2 - x1 + 1), h = int16_t(y2 - y1 + 1);
  const auto create = [&](int16_t place) {
    return picture::KitCreateBuffer(place, buffer, kPictureDisplayType, w, h) == picture::kKitOk;
  };
  if (create(0)) return true;
  if (picture::KitEmsPresent() == picture::kKitOk && create(1)) return true;
  if (picture::KitDiskSwapActive() != picture::kKitOk) {
    picture::KitStartDiskSwap("", 0);
    PictureStartedDiskSwap = true;
  }
  return create(2);
}

}  // namespace player
