#pragma once
// The heap: blocks of the program's conventional-memory arena between HeapOrg and HeapEnd. Only
// allocations whose sizes the system observes live here (heap strings, image buffers, font
// tables, buffers sized by the largest free block); everything else is ordinary C++ memory.
//
// Used blocks lie below HeapPtr, the top of the used heap; the space from HeapPtr to HeapEnd is
// free, and so are the blocks of the free list below HeapPtr, which merges neighbours. Sizes are
// rounded up to 8 bytes. GetMem takes the first free-list block that is large enough, in address
// order, else the space at HeapPtr; a block that fits nowhere, or one above 65528 bytes, is
// run-time error 203. Freeing a block that is not one of the heap's is run-time error 204.
// Pointers are far pointers with the offset below 16.

#include <cstdint>
#include <new>
#include <type_traits>

#include "platform/pc/far_ptr.h"

namespace rtl {

constexpr uint32_t kHeapGranule = 8;
constexpr uint32_t kLargestHeapBlock = 0xFFF8;

// Makes [org, end) of the arena the heap, empty (org rounds up to a paragraph, end down to 8).
void InitHeap(uint32_t orgLinear, uint32_t endLinear);

// A block of size bytes; nil for 0.
pc::FarPtr GetMem(uint32_t size);
// Frees a block GetMem gave with the same size; nothing for size 0.
void FreeMem(pc::FarPtr block, uint32_t size);

// The largest block GetMem can give now, and the sum of all free space.
uint32_t MaxAvail();
uint32_t MemAvail();

pc::FarPtr HeapOrg();
pc::FarPtr HeapPtr();
pc::FarPtr HeapEnd();
// Moves the end of the heap (a program that gives memory back to DOS lowers it); free space
// above HeapPtr then ends there.
void SetHeapEnd(pc::FarPtr end);

// The bytes of a heap block in the arena.
uint8_t* HeapBytes(pc::FarPtr block, uint32_t size);

// A value-initialised T on the heap, and its removal.
template <class T>
pc::FarPtr New() {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= kHeapGranule);
  const pc::FarPtr block = GetMem(sizeof(T));
  new (HeapBytes(block, sizeof(T))) T{};
  return block;
}

template <class T>
T& Deref(pc::FarPtr block) {
  return *std::launder(reinterpret_cast<T*>(HeapBytes(block, sizeof(T))));
}

template <class T>
void Dispose(pc::FarPtr block) {
  FreeMem(block, sizeof(T));
}

}  // namespace rtl
