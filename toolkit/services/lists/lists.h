#pragma once
// Singly linked lists of the dialogs, menus, handler sets, the file chooser, the melody player,
// the trailing annotation block and the exercise programs.
//
// Positions are 1-based. Nothing fails loudly: an absent position gives nil, 0, an empty string
// or no effect. The list keeps no count and no tail: each positional operation walks from the
// head, so callers that visit every element walk with First and Next.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

struct ListNode {
  ListNode* Next = nullptr;  // nil at the tail
  void* Item = nullptr;
};

// A walking position held by the caller: the node whose item comes next, nil at the end.
using ListCursor = const ListNode*;

// Bare pointers: the list owns its nodes, never the items.
class PointerList {
 public:
  PointerList() = default;
  PointerList(const PointerList&) = delete;
  PointerList& operator=(const PointerList&) = delete;
  virtual ~PointerList();

  // Frees what the list owns; the list is left empty and usable.
  virtual void Done();
  // target := a copy of source as this kind of list holds it (here the pointer itself).
  virtual void CopyItem(void* source, void*& target) const;
  // Here: the same pointer.
  virtual bool SameItem(const void* a, const void* b) const;

  void Append(void* item);
  // Item of node n; nil for n = 0, n > Count or an empty list.
  void* At(uint16_t n) const;
  // Replaces the item of node n (0 means node 1, beyond the end means the last node); nothing
  // on an empty list.
  void PutAt(uint16_t n, void* item);
  // Unlinks and frees node n, not its item; nothing unless 1 <= n <= Count.
  void RemoveAt(uint16_t n);
  // A new node that becomes node n; nothing unless 1 <= n <= Count + 1.
  void InsertAt(uint16_t n, void* item);
  uint16_t Count() const;
  // Cursor on node n (0 means node 1, beyond the end means the last node); nil when empty.
  ListCursor First(uint16_t n) const;
  // False at the end; otherwise item := the cursor's item and the cursor moves on.
  bool Next(void*& item, ListCursor& cursor) const;

 protected:
  // Node n, or nil when there is none.
  ListNode* NodeAt(uint16_t n) const;

 private:
  ListNode* ClampedNode(uint16_t n) const;
  // The link that points at node n (the head for n = 1), or nil when node n - 1 is absent.
  ListNode** LinkTo(uint16_t n);

  ListNode* head_ = nullptr;
};

// Heap blocks that carry their own size (16-bit). The list owns its nodes and blocks; data is
// copied into new blocks and out of them, and a copy out never exceeds the destination's size.
class BlockList : public PointerList {
 public:
  ~BlockList() override;

  void Done() override;
  // target := a new block of the same size and bytes.
  void CopyItem(void* source, void*& target) const override;
  // Same size and the same bytes.
  bool SameItem(const void* a, const void* b) const override;

  void Add(const void* data, uint16_t size);
  // Copies block n into the buffer, at most capacity bytes; nothing when there is no block n.
  void Get(void* buffer, size_t capacity, uint16_t n) const;
  // A new block with the data in node n; nothing unless 1 <= n <= Count.
  void Replace(const void* data, uint16_t n, uint16_t size);
  // Frees block n and its node; nothing when there is no block n.
  void Delete(uint16_t n);
  // A new block that becomes element n; nothing unless 1 <= n <= Count + 1.
  void Insert(const void* data, uint16_t n, uint16_t size);
  // Size of block n; 0 when there is none.
  uint16_t SizeAt(uint16_t n) const;
  // As Next, copying the block (at most capacity bytes) into the buffer.
  bool NextBlock(void* buffer, size_t capacity, ListCursor& cursor) const;

 private:
  void FreeBlocks();
};

// Strings as blocks of their characters (no length byte), compared without regard to case.
class StringList : public BlockList {
 public:
  // Same length and equal once both are lowered with LowerCaseCp866.
  bool SameItem(const void* a, const void* b) const override;

  // The text is cut to 255 characters.
  void AddString(std::string_view text);
  // The characters of block n, as many as its size taken as a byte; empty when there is none.
  std::string StringAt(uint16_t n) const;
};

// Lowers 'A'..'Z' and the Cyrillic capitals 80h..9Fh; every other character is kept, F0h (the
// capital Yo) among them.
uint8_t LowerCaseCp866(uint8_t c);

}  // namespace toolkit
