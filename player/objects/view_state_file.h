#pragma once
// The view-state file handed to a program started by a run-with-configuration object: 27 bytes,
// little-endian, describing the view the frame is shown with.
//
//   0  1  an empty name string (its length byte, 0)
//   1  2  ViewState.OriginX          3  2  ViewState.OriginY
//   5  6  ViewState.Scale (Real48)
//  11  8  FrameWindow x1, y1, x2, y2
//  19  6  the frame header's oblique factor (Real48)
//  25  2  the frame header's oblique angle, degrees

#include <array>
#include <cstdint>
#include <string>

namespace player {

constexpr size_t kViewStateBytes = 27;

std::array<uint8_t, kViewStateBytes> ViewStateBytes();

// Writes the file under a new temporary name with the extension "cfg", created exclusively in
// the current directory; its name. Empty, with no file left and no error pending, when it could
// not be created or not be written whole.
std::string SaveViewStateToTempFile();

}  // namespace player
