#pragma once
// The screen under a window, kept while the window is shown: an image on the heap, or, when the
// heap is short, a temporary planar screen file in the current directory. The record owns both;
// freeing it frees the image and deletes the file.
//
// Only the part of a rectangle that lies on the screen is kept, so a window wider or taller than
// the screen gets back exactly the pixels it covered there.

#include <cstdint>
#include <string>

#include "platform/pc/far_ptr.h"

namespace toolkit {

struct SavedBackground {
  pc::FarPtr Image = 0;   // in the graphics library's GetImage layout, nil when none
  uint16_t Size = 0;      // bytes of that image
  std::string FileName;   // the planar screen file, empty when none
  // How far right and down of the rectangle's corner the kept part starts (when the rectangle
  // began left of or above the screen).
  int16_t ClipX = 0, ClipY = 0;
};

// Empty, without freeing anything.
void BackgroundInit(SavedBackground& saved);
// Keeps the rectangle (corners included) in place of what the record held. False when nothing
// could be kept: the rectangle lies off the screen, or the file could not be written.
bool BackgroundSave(int16_t x1, int16_t y1, int16_t x2, int16_t y2, SavedBackground& saved);
// Puts the kept area back with the rectangle's corner at (x, y) and frees it; nothing when
// nothing is held.
void BackgroundRestore(int16_t x, int16_t y, SavedBackground& saved);
// Frees the image and deletes the file (errors ignored); the record is empty afterwards.
void BackgroundFree(SavedBackground& saved);

}  // namespace toolkit
