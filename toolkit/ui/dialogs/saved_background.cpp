/*
 * Keeps a screen rectangle as a heap image or, when that is impossible or would take more than
 * half of the largest free block, as a file, and later puts it back. A save clips the rectangle to
 * the screen and records how far its corner moved, so a restore takes the unclipped corner, even
 * at a new position. Saving starts with a free and restoring ends with one, so a record holds at
 * most one copy.
 */
#include "toolkit/ui/dialogs/saved_background.h"

#include <algorithm>

#include "platform/graph/graph.h"
#include "platform/rtl/files.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "platform/textkit/file_names.h"
#include "toolkit/services/files/path_names.h"
#include "toolkit/services/screen/screen_files.h"
#include "toolkit/ui/dialogs/dialog_services.h"

namespace toolkit {
namespace {

// Runs work with the soft cursor hidden and the whole screen as the viewport; then the caller's
// viewport and cursor come back.
template <class Work>
void OnWholeScreen(Work&& work) {
  WithSoftCursorHidden([&] {
    const graph::ViewSettings view = graph::GetViewSettings();
    // Image coordinates count from the viewport's corner, so left and top mean screen pixels only
    // while it starts at (0, 0).
    graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), true);
    work();
    graph::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
  });
}

}  // namespace

void BackgroundInit(SavedBackground& saved) { saved = SavedBackground{}; }

bool BackgroundSave(int16_t x1, int16_t y1, int16_t x2, int16_t y2, SavedBackground& saved) {
  // Freed before MaxAvail is asked, so the old image's memory counts as available; the old content
  // is gone even when nothing new is kept.
  BackgroundFree(saved);
  const int16_t left = std::max<int16_t>(x1, 0), top = std::max<int16_t>(y1, 0);
  const int16_t right = std::min<int16_t>(x2, int16_t(graph::kMaxX));
  const int16_t bottom = std::min<int16_t>(y2, int16_t(graph::kMaxY));
  if (left > right || top > bottom) return false;
  bool kept = false;
  OnWholeScreen([&] {
    const uint16_t size = graph::ImageSize(left, top, right, bottom);
    // ImageSize gives 0 for an area too large for one image.
    if (size == 0 || size > rtl::MaxAvail() / 2) {
      const std::string directory = textkit::AddBackSlash(CanonicalDirectory(""));
      SaveScreenToTempFile(left, top, right, bottom, directory, saved.FileName, kept);
    } else {
      saved.Image = rtl::GetMem(size);
      saved.Size = size;
      graph::GetImage(left, top, right, bottom, rtl::HeapBytes(saved.Image, size));
      kept = true;
    }
  });
  // With x1 = -5, left is 0 and ClipX 5; a restore at x = 20 then draws from 25.
  saved.ClipX = int16_t(left - x1);
  saved.ClipY = int16_t(top - y1);
  return kept;
}

void BackgroundRestore(int16_t x, int16_t y, SavedBackground& saved) {
  if (!saved.Image && saved.FileName.empty()) return;
  OnWholeScreen([&] {
    const int16_t left = int16_t(x + saved.ClipX), top = int16_t(y + saved.ClipY);
    if (!saved.FileName.empty()) {
      rtl::IOResult();
      bool loaded = false;
      LoadScreenRect(left, top, saved.FileName, true, loaded);
      // With the name cleared, the BackgroundFree below does not erase by it.
      saved.FileName.clear();
    } else {
      graph::PutImage(left, top, rtl::HeapBytes(saved.Image, saved.Size), graph::kCopyPut);
    }
  });
  BackgroundFree(saved);
}

void BackgroundFree(SavedBackground& saved) {
  if (saved.Image) rtl::FreeMem(saved.Image, saved.Size);
  if (!saved.FileName.empty()) {
    rtl::File f;
    rtl::Assign(f, saved.FileName);
    rtl::Erase(f);
    rtl::IOResult();
  }
  BackgroundInit(saved);
}

}  // namespace toolkit
