#pragma once
// The frame file: a 30-byte header that sets the view, then the command stream. One frame file
// is open at a time, as the frame stream, for as long as its frame is on the screen; the player
// only reads it.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/rtl/real48.h"
#include "toolkit/services/files/buffered_file.h"

namespace player {

constexpr int32_t kFrameHeaderSize = 30;
constexpr int32_t kCommandStreamStart = kFrameHeaderSize;
constexpr uint16_t kFrameBufferSize = 1024;

extern toolkit::BufferedFile FrameStream;

// The header fields other than the view, which goes to toolkit::ViewState. The oblique angle
// and factor start as the view maths' start-up values and then hold the last header read.
struct FrameHeaderRecord {
  int16_t Version = 0;
  int16_t ObliqueAngle = 30;
  rtl::Real48 ObliqueFactor{{0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}};  // 0.3
  std::array<uint8_t, 10> Reserved{};
};
extern FrameHeaderRecord FrameHeader;

// Assigns the frame stream and opens it for reading with the 1024-byte buffer. The pending I/O
// result is cleared first, so that afterwards it holds this open's own result; false when the
// file could not be opened (the stream is closed again).
bool OpenFrameStream(std::string_view name);

// Reads the header of the open frame stream: each field that the file holds whole replaces its
// value, so a file shorter than 30 bytes keeps the rest of the previous view. A Scale that
// is not a usable view scale (zero, negative, not finite, or below 1/512, where the 8.8 copy
// would be 0) is taken as 1.0. Then FixedScale and the oblique projection follow. After a whole
// header the stream stands at the command stream.
void ReadFrameHeader();

// The view of an empty frame file: origin (0, 0), Scale 1.0, FixedScale 256.
void SetDefaultView();

}  // namespace player
