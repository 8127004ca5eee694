/*
 * Draws the plotter's icon and runs the plotter over the frame. Activation reads the sheet out of
 * the frame stream and puts the stream position back at once, so that reading of the frame can go
 * on from there. What the plotter may change is noted before it runs and put back afterwards:
 * graph state, stroked font, viewport and screen picture. The icon is drawn in XOR, so activation
 * relies on its drawings being paired.
 */
#include "player/objects/plotter_object.h"

#include <memory>
#include <string>

#include "platform/graph/graph.h"
#include "player/drawing/frame_viewport.h"
#include "player/frame/frame_file.h"
#include "player/view/show_cursor.h"
#include "plotter/screen/plotter_screen.h"
#include "plotter/sheet/plotter_data.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/services/screen/screen_files.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace player {

namespace {

constexpr uint16_t kFrameColour = 12, kLetterColour = 10;

// The stroked font of the frame with its settings, which the plotter's labels change.
struct StrokeFontSettings {
  // These initialisers copy the current settings at construction, so the object must be made
  // before the plotter starts.
  std::string name = toolkit::CurrentFontName;
  rtl::Real48 xScale = toolkit::TextXScale, yScale = toolkit::TextYScale;
  int16_t angle = toolkit::TextAngle;
  uint16_t horiz = toolkit::TextHorizJust, vert = toolkit::TextVertJust;

  void Restore() const {
    // An empty name means there is no font file to load again, so the plotter's font is freed
    // instead.
    if (name.empty()) {
      toolkit::FreeStrokeFont();
      toolkit::ResetStrokeFont();
    } else {
      toolkit::LoadStrokeFont(name);
    }
    toolkit::SetTextScale(xScale, yScale);
    toolkit::SetTextAngle(angle);
    toolkit::SetStrokeJustify(uint8_t(horiz), uint8_t(vert));
  }
};

}  // namespace

void PlotterObject::Draw() {
  toolkit::PushGraphState();
  EnterFrameViewport();
  const double k = Zoom();
  const int32_t sx = toolkit::WorldToScreenX(X), sy = toolkit::WorldToScreenY(Y);
  // The product is cut toward zero: at zoom 1.5 the offset 3 gives 4.5, so 4, and 7 gives 10.5, so
  // 10.
  const auto offset = [k](int n) { return WithinWidestZone(rtl::TruncSaturating(toolkit::AsReal48(n * k))); };
  const auto x = [&](int n) { return int(sx + offset(n)); };
  const auto y = [&](int n) { return int(sy + offset(n)); };
  graph::SetWriteMode(graph::kXorMode);
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  graph::SetColor(kFrameColour);
  graph::Rectangle(int(sx), int(sy), x(10), y(12));
  graph::SetColor(kLetterColour);
  graph::Line(x(3), y(2), x(7), y(2));
  graph::Line(x(3), y(3), x(3), y(9));
  graph::Line(x(4), y(5), x(6), y(5));
  LeaveFrameViewport();
  toolkit::PopGraphState();
}

void PlotterObject::Activate() {
  // Noted before the first Draw, which ends by leaving the frame viewport.
  const bool wasInside = InsideFrameViewport;
  auto sheet = std::make_unique<plotter::PlotterData>();
  const int32_t position = FrameStream.Pos();
  FrameStream.Seek(SheetPos);
  sheet->Load(FrameStream);
  FrameStream.Seek(position);
  // Takes the icon off before the screen is saved; the Draw after the picture is loaded again puts
  // it back.
  Draw();
  std::string screenFile;
  bool saved = false;
  toolkit::SaveScreenToTempFile(0, 0, graph::kMaxX, graph::kMaxY, "", screenFile, saved);
  const graph::ViewSettings view = graph::GetViewSettings();
  toolkit::PushGraphState();
  const StrokeFontSettings frameFont;
  plotter::PlotterData* running = sheet.get();
  plotter::RunPlotterScreen(running);
  frameFont.Restore();
  toolkit::SetMouseRange(CursorWindow.x1, CursorWindow.y1, CursorWindow.x2, CursorWindow.y2);
  toolkit::PopGraphState();
  graph::SetViewPort(view.x1, view.y1, view.x2, view.y2, true);
  if (saved) toolkit::LoadScreenRect(0, 0, screenFile, true, saved);
  Draw();
  if (wasInside) EnterFrameViewport();
}

}  // namespace player
