#pragma once
// DOS memory blocks (48h, 49h, 4Ah) on the program's arena: a real chain of 16-byte control
// blocks in arena memory ('M' for a block with more after it, 'Z' for the last; owner word at 1,
// 0 for free; size in paragraphs at 3; the owner's name at 8 for a program's block). The chain
// starts at segment 0060h and ends at A000h. Allocation takes the first block that fits.

#include <cstdint>
#include <string_view>

#include "platform/pc/machine.h"

namespace dos {

constexpr uint16_t kFirstMcb = 0x0060;
constexpr uint16_t kArenaTop = 0xA000;

struct MemoryAnswer {
  uint16_t segment = 0;  // of the block (its control block is one paragraph below)
  uint16_t error = 0;    // 7 chain destroyed, 8 not enough memory, 9 not a block
  uint16_t largest = 0;  // error 8: the largest block that could be had
};

// One free block over the whole arena.
void InitArena(pc::Machine& m);
MemoryAnswer Allocate(pc::Machine& m, uint16_t paragraphs, uint16_t owner);
uint16_t Free(pc::Machine& m, uint16_t segment);
// A block that cannot grow as asked stays as it was.
MemoryAnswer Resize(pc::Machine& m, uint16_t segment, uint16_t paragraphs);
void FreeOwnedBy(pc::Machine& m, uint16_t owner);
void SetOwner(pc::Machine& m, uint16_t segment, uint16_t owner);
uint16_t BlockParagraphs(pc::Machine& m, uint16_t segment);
void NameBlock(pc::Machine& m, uint16_t segment, std::string_view name);

}  // namespace dos
