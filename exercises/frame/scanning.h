#pragma once
// The scanning loop of the colouring and word exercises: the elements are tested one after the
// other, each against a reading of its own, all the time; a left press near an element's corner
// takes it, and it follows the pointer while the left button is held. Both buttons, while
// scanning or dragging, end the loop for the check.

#include <cstdint>
#include <functional>

#include "exercises/frame/element_images.h"
#include "exercises/frame/frame_start.h"
#include "exercises/frame/script_position.h"
#include "exercises/frame/tolerance.h"
#include "exercises/runtime/exercise_mouse.h"
#include "platform/graph/graph.h"
#include "platform/rtl/real48.h"

namespace exercise {

// Where the loop's statements begin.
struct ScanPositions {
  ScriptPos read;       // the reading before a scan
  ScriptPos scan;       // I := 1
  ScriptPos next;       // the next element, with a fresh reading
  ScriptPos wrap;       // I := 1 after the last element
  ScriptPos drag;       // one drag step
  ScriptPos afterDrag;  // the reading after the left button is let go
};

// The elements 1..N with their corners (XV[k], YV[k]) and images, and the index I the scan runs
// with; an element is taken within E of its corner in both axes.
template <class Corners>
struct ScannedElements {
  int16_t& I;
  const int16_t& N;
  const rtl::Real48& E;
  Corners& XV;
  Corners& YV;
  const ElementImages& images;
};

// Runs until a reading has both buttons pressed. `untaken` runs for every reading that takes no
// element and does not press both buttons, before the scan goes on to the next element.
template <class Corners>
void ScanUntilBothPressed(const FrameVariables& v, ScannedElements<Corners> e, const ScanPositions& at,
                          const std::function<void()>& untaken = {}) {
  constexpr int16_t kLeft = 1, kBoth = 3;
  for (;;) {
    Mark(at.read);
    MouseRead(v.B, v.X, v.Y);
    if (v.B == kBoth) return;
    Mark(at.scan);
    e.I = 1;
    for (;;) {
      if (v.B == kLeft && WithinReal(e.XV[e.I], v.X, e.E) && WithinReal(e.YV[e.I], v.Y, e.E)) {
        while (v.B == kLeft) {
          Mark(at.drag);
          MouseHide();
          graph::SetColor(uint16_t(v.CL));
          e.images.Move(e.I, e.XV[e.I], e.YV[e.I], v.X, v.Y);
          MouseShow();
          MouseRead(v.B, v.X, v.Y);
          if (v.B == kBoth) return;
        }
        Mark(at.afterDrag);
        MouseRead(v.B, v.X, v.Y);
        break;
      }
      if (v.B == kBoth) return;
      if (untaken) untaken();
      Mark(at.next);
      e.I = int16_t(e.I + 1);
      MouseRead(v.B, v.X, v.Y);
      if (e.I == e.N + 1) {
        Mark(at.wrap);
        e.I = 1;
      }
    }
  }
}

}  // namespace exercise
