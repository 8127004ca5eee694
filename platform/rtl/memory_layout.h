#pragma once
// The program's DOS memory block, which DOS gives the program at its start (all free memory of
// the arena), and what the run time keeps in it. Offsets count from the start of the block,
// where the program segment prefix stands:
//
//   0000h  PSP (256 bytes, DOS's)
//   0100h  the run time's resident part:
//          0100h  disk transfer area of FindFirst / FindNext (128 bytes)
//          0180h  EXEC parameter block; 0190h and 01C0h its two file control blocks
//          0200h  free
//          0400h  transfer area (8 KB): names and data handed to DOS by address (EXEC: the
//                 program's name in the first half, the command tail in the second)
//          2400h  free for the swap runner's resident variables and stack
//   4000h  ImageStart: from here on lies the image that the swap runner parks while a child runs
//          the image proper: code, data and stack (kImageBytes, 128 KB; unused by C++ code, it
//          keeps the program's memory figures those of a real program)
//   24000h the heap, up to the end of the block (HeapOrg .. HeapEnd)

#include <cstdint>

#include "platform/pc/far_ptr.h"

namespace rtl {

constexpr uint32_t kPspBytes = 0x100;
constexpr uint32_t kDtaOffset = 0x100;
constexpr uint32_t kDtaBytes = 0x80;
constexpr uint32_t kExecBlockOffset = 0x180;
constexpr uint32_t kFcb1Offset = 0x190;
constexpr uint32_t kFcb2Offset = 0x1C0;
constexpr uint32_t kTransferOffset = 0x400;
constexpr uint32_t kTransferBytes = 0x2000;
constexpr uint32_t kImageStartOffset = 0x4000;
constexpr uint32_t kImageBytes = 0x20000;
constexpr uint32_t kHeapOffset = kImageStartOffset + kImageBytes;
// A block must hold at least the resident part.
constexpr uint32_t kSmallestBlock = kImageStartOffset;

// Set at the program's start: the segment of the block (its PSP) and its size in bytes.
void SetProgramBlock(uint16_t segment, uint32_t bytes);
uint16_t PspSegment();
uint32_t ProgramBlockBytes();

// Linear address of an offset in the block.
uint32_t BlockLinear(uint32_t offset);
// Far pointer, segment of the block, to an offset below 64 KB.
pc::FarPtr BlockFar(uint32_t offset);
pc::FarPtr ImageStart();

}  // namespace rtl
