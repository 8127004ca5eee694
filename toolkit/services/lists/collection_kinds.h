#pragma once
// The four collection kinds of the player. Each frees its items as the base does, as plain heap
// blocks: the caller makes an item with new (a record without a destructor of the stated size)
// or, for heap strings, with NewHeapString, and the collection frees it.

#include <cstdint>
#include <string_view>

#include "toolkit/services/lists/collection.h"

namespace toolkit {

// Items of ItemSize bytes each (the field numbers of a table-rows record: 1-byte items).
class SizedItemCollection : public Collection {
 public:
  SizedItemCollection(int16_t limit, int16_t delta, uint16_t itemSize)
      : Collection(limit, delta), itemSize_(itemSize) {}

  uint16_t ItemSize() const { return itemSize_; }

 private:
  uint16_t itemSize_;
};

// Heap strings (the go-to stack's frame names); nil stands for the empty string.
class StrItemCollection : public Collection {
 public:
  using Collection::Collection;
};

// A heap string: a length byte and the characters, exactly length + 1 bytes; nil for the empty
// text. The text is cut to 255 characters.
uint8_t* NewHeapString(std::string_view text);
// The characters of a heap string; empty for nil.
std::string_view HeapStringText(const void* item);

// 11-byte figure entries with a current position, 1-based, that starts at 1.
class CursorCollection : public Collection {
 public:
  using Collection::Collection;

  // Position n becomes current when 0 <= n <= Count; otherwise nothing changes.
  void SetCurrent(int16_t n);
  // The current item; a current position beyond Count first moves onto the last item. A
  // current position of 0, or an empty collection, is an index error.
  void* Current();
  // Replaces the current item without freeing the old one.
  void PutCurrent(void* item);
  // Removes and frees the current item; a position left beyond Count moves onto the last item.
  void DeleteCurrent();

  int16_t CurrentPosition() const { return current_; }

 private:
  int16_t current_ = 1;
};

// The 69-byte exit-code branch entries of a run-and-branch object.
class ExitBranchList : public Collection {
 public:
  using Collection::Collection;
};

}  // namespace toolkit
