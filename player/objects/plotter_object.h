#pragma once
// The object that opens the function plotter on the sheet stored in the frame, right after the
// object's record. The sheet is loaded afresh at each activation and never written back: only
// the plotter's own Save keeps what was done on it.

#include <cstdint>

#include "player/frame/frame_records.h"
#include "player/objects/frame_object.h"

namespace player {

class PlotterObject : public FrameObject {
 public:
  explicit PlotterObject(const PlotterObjectRecord& r) : FrameObject(r.base), SheetPos(r.sheetPosition) {}

  // The icon, drawn with XOR in the frame viewport: a rectangle of 10 x 12 design pixels in
  // colour 12 with an F in colour 10. A second drawing erases it.
  void Draw();
  // The plotter over the frame: the screen saved, the sheet loaded from the frame stream, the
  // plotter screen run, the screen, the mouse range, the frame's stroked font and the frame
  // viewport put back as they were.
  void Activate() override;

  int32_t SheetPos;  // where the sheet begins in the frame stream
};

}  // namespace player
