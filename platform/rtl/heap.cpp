/*
 * Hands out address ranges of the arena while keeping all bookkeeping in gHeap, outside the arena,
 * so writing into a block cannot damage the free list. InitHeap must come first. GetMem splits a
 * free block or raises the top; FreeMem checks, merges and may lower the top again. Work is done
 * on linear addresses, turned into far pointers on return, and failed checks count on RunError not
 * returning.
 */
#include "platform/rtl/heap.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "platform/pc/machine.h"
#include "platform/rtl/run_error.h"

namespace rtl {
namespace {

struct Heap {
  uint32_t org = 0, ptr = 0, end = 0;
  std::map<uint32_t, uint32_t> free;  // start -> size, below ptr, never touching each other
};

Heap gHeap;

// 0x12348 becomes 1234:0008. Block starts are multiples of 8, so the offset is 0 or 8 and even the
// largest block, 0xFFF8 bytes, ends within its segment.
pc::FarPtr Normalized(uint32_t linear) { return pc::MakeFar(uint16_t(linear >> 4), uint16_t(linear & 0xF)); }

uint32_t Rounded(uint32_t size) { return (size + kHeapGranule - 1) / kHeapGranule * kHeapGranule; }

// SetHeapEnd may put the end below the top; the space is then 0 instead of a wrapped difference.
uint32_t TopSpace() { return gHeap.end > gHeap.ptr ? gHeap.end - gHeap.ptr : 0; }

// A free block that reaches HeapPtr gives its space back to the top.
void LowerTop() {
  // One step is enough: free blocks never touch, so the block before the last cannot reach the new
  // top.
  if (gHeap.free.empty()) return;
  const auto last = std::prev(gHeap.free.end());
  if (last->first + last->second != gHeap.ptr) return;
  gHeap.ptr = last->first;
  gHeap.free.erase(last);
}

}  // namespace

void InitHeap(uint32_t orgLinear, uint32_t endLinear) {
  gHeap = Heap{};
  gHeap.org = (orgLinear + 15) & ~15u;
  gHeap.end = std::max(gHeap.org, endLinear & ~(kHeapGranule - 1));
  gHeap.ptr = gHeap.org;
}

pc::FarPtr GetMem(uint32_t size) {
  if (size == 0) return 0;
  if (size > kLargestHeapBlock) RunError(203);
  size = Rounded(size);
  for (auto it = gHeap.free.begin(); it != gHeap.free.end(); ++it) {
    if (it->second < size) continue;
    // Both values are read before the erase invalidates the iterator. A request for 10 bytes takes
    // 16 of a 24-byte block and leaves 8 free behind it.
    const uint32_t start = it->first, left = it->second - size;
    gHeap.free.erase(it);
    if (left) gHeap.free.emplace(start + size, left);
    return Normalized(start);
  }
  if (TopSpace() < size) RunError(203);
  const uint32_t start = gHeap.ptr;
  gHeap.ptr += size;
  return Normalized(start);
}

void FreeMem(pc::FarPtr block, uint32_t size) {
  if (size == 0) return;
  size = Rounded(size);
  const uint32_t start = pc::LinearOf(block);
  if (start < gHeap.org || start >= gHeap.ptr || start % kHeapGranule || size > gHeap.ptr - start) RunError(204);
  auto next = gHeap.free.lower_bound(start);
  // An overlap with a free neighbour on either side means that part of the block is already free,
  // as when it is freed twice.
  if (next != gHeap.free.end() && next->first < start + size) RunError(204);
  if (next != gHeap.free.begin()) {
    const auto previous = std::prev(next);
    if (previous->first + previous->second > start) RunError(204);
  }
  // Freeing 16 bytes at 0x10008 between free 8-byte blocks at 0x10000 and 0x10018 leaves one
  // 32-byte block at 0x10000.
  uint32_t from = start, length = size;
  if (next != gHeap.free.end() && next->first == start + size) {
    length += next->second;
    next = gHeap.free.erase(next);
  }
  if (next != gHeap.free.begin()) {
    const auto previous = std::prev(next);
    if (previous->first + previous->second == start) {
      from = previous->first;
      length += previous->second;
      gHeap.free.erase(previous);
    }
  }
  gHeap.free.emplace(from, length);
  LowerTop();
}

uint32_t MaxAvail() {
  uint32_t largest = TopSpace();
  for (const auto& [start, size] : gHeap.free) largest = std::max(largest, size);
  return largest;
}

uint32_t MemAvail() {
  uint32_t sum = TopSpace();
  for (const auto& [start, size] : gHeap.free) sum += size;
  return sum;
}

pc::FarPtr HeapOrg() { return Normalized(gHeap.org); }
pc::FarPtr HeapPtr() { return Normalized(gHeap.ptr); }
pc::FarPtr HeapEnd() { return Normalized(gHeap.end); }

void SetHeapEnd(pc::FarPtr end) { gHeap.end = pc::LinearOf(end); }

uint8_t* HeapBytes(pc::FarPtr block, uint32_t size) {
  uint8_t* bytes = pc::M().Direct(pc::LinearOf(block), size);
  if (!bytes) RunError(204);
  return bytes;
}

}  // namespace rtl
