#pragma once
// The mouse driver's state saved at start-up, once in text mode and once in graphics mode, so
// that the runs of child programs can put the driver back as each mode had it.

#include "platform/pc/far_ptr.h"

namespace player {

// Heap blocks of the size the driver asks for; nil while not saved.
struct MouseStateBuffersRecord {
  pc::FarPtr textMode = 0;
  pc::FarPtr graphicsMode = 0;
};
extern MouseStateBuffersRecord MouseStateBuffers;

// INT 33h function 0: true when a driver answers. The text screen's mouse support asks this
// once at its initialisation.
bool DetectMouseDriver();
// INT 33h functions 15h and 16h: a heap block of the driver's state size holding its state.
pc::FarPtr SaveMouseDriverState();
// INT 33h function 17h from the text-mode or graphics-mode buffer; both do nothing unless both
// states were saved.
void RestoreTextMouse();
void RestoreGraphicsMouse();

}  // namespace player
