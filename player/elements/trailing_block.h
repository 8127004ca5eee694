#pragma once
// The annotation block a frame file may end with, behind the word -32401: an unsigned 16-bit
// count, that many items of 182 bytes, a 16-bit text length L and L text bytes (the writer
// stores L as the first text byte + 10). The show reads it into memory and does nothing else
// with it: frame files are only read, so the block stays in the file as it is and is never
// written back.

#include <array>
#include <cstdint>

#include "player/frame/frame_reader.h"
#include "toolkit/services/lists/lists.h"

namespace player {

constexpr uint16_t kTrailingItemSize = 182;
constexpr size_t kTrailingTextSize = 256;

// The items of the block read last, in file order, each a block of 182 bytes.
extern toolkit::BlockList TrailingBlockList;
// The text bytes of the block read last, from its first byte on; the rest is zeros.
extern std::array<uint8_t, kTrailingTextSize> TrailingText;

// The start-up's initialisation: the list empty, the text zeros.
void TrailingBlockInit();
// Frees the items and clears the text; the film loop does so when it leaves a frame.
void ClearTrailingBlock();
// Reads a block from the stream's position. Items are taken while the stream holds them whole,
// up to the count; the text's first 256 bytes are kept (a block's text cannot be longer), and a
// text the stream does not hold whole is left empty. A record cut short ends the stream.
void LoadTrailingBlock(FrameReader& in);

}  // namespace player
