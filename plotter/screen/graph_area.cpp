/*
 * Copies the graph area to host memory and back as two stacked images, rows 10..152 and 153..295;
 * Restore skips a strip that Save has not filled.
 */
#include "plotter/screen/graph_area.h"

#include "platform/graph/graph.h"

namespace plotter {
namespace {

constexpr int kLeft = 0, kRight = 631;  // bytes 5 div 8 to 630 div 8
constexpr int kTop = 10, kBottom = 295;
// The 286 rows halve evenly into 143; with an odd count the division would drop the last row.
constexpr int kStripRows = (kBottom - kTop + 1) / 2;

int StripTop(size_t i) { return kTop + int(i) * kStripRows; }

}  // namespace

void SavedGraphArea::Save() {
  for (size_t i = 0; i < strips_.size(); ++i) {
    const int top = StripTop(i), bottom = top + kStripRows - 1;
    strips_[i].resize(graph::ImageSize(kLeft, top, kRight, bottom));
    graph::GetImage(kLeft, top, kRight, bottom, strips_[i].data());
  }
}

void SavedGraphArea::Restore() const {
  for (size_t i = 0; i < strips_.size(); ++i)
    if (!strips_[i].empty()) graph::PutImage(kLeft, StripTop(i), strips_[i].data(), graph::kCopyPut);
}

}  // namespace plotter
