#include "toolkit/services/lists/lists.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/pc/cp866.h"

namespace toolkit {

namespace {

// A block: its size as a 16-bit word, then that many bytes.
constexpr size_t kSizeField = sizeof(uint16_t);

void* NewBlock(const void* data, uint16_t size) {
  auto* block = static_cast<uint8_t*>(::operator new(kSizeField + size));
  std::memcpy(block, &size, kSizeField);
  if (size > 0) std::memcpy(block + kSizeField, data, size);
  return block;
}

void FreeBlock(void* block) { ::operator delete(block); }

uint16_t BlockSize(const void* block) {
  uint16_t size;
  std::memcpy(&size, block, kSizeField);
  return size;
}

const uint8_t* BlockBytes(const void* block) { return static_cast<const uint8_t*>(block) + kSizeField; }

void CopyOut(const void* block, void* buffer, size_t capacity) {
  const size_t count = std::min<size_t>(BlockSize(block), capacity);
  if (count > 0) std::memcpy(buffer, BlockBytes(block), count);
}

}  // namespace

// PointerList

PointerList::~PointerList() { PointerList::Done(); }

void PointerList::Done() {
  while (head_ != nullptr) {
    ListNode* next = head_->Next;
    delete head_;
    head_ = next;
  }
}

void PointerList::CopyItem(void* source, void*& target) const { target = source; }

bool PointerList::SameItem(const void* a, const void* b) const { return a == b; }

void PointerList::Append(void* item) {
  auto* node = new ListNode{nullptr, item};
  if (head_ == nullptr) {
    head_ = node;
    return;
  }
  ListNode* tail = head_;
  while (tail->Next != nullptr) tail = tail->Next;
  tail->Next = node;
}

ListNode* PointerList::NodeAt(uint16_t n) const {
  if (n == 0) return nullptr;
  ListNode* node = head_;
  for (uint16_t i = 1; node != nullptr && i < n; ++i) node = node->Next;
  return node;
}

ListNode* PointerList::ClampedNode(uint16_t n) const {
  ListNode* node = head_;
  for (uint16_t i = 1; node != nullptr && node->Next != nullptr && i < n; ++i) node = node->Next;
  return node;
}

void* PointerList::At(uint16_t n) const {
  const ListNode* node = NodeAt(n);
  return node != nullptr ? node->Item : nullptr;
}

void PointerList::PutAt(uint16_t n, void* item) {
  if (ListNode* node = ClampedNode(n)) node->Item = item;
}

ListNode** PointerList::LinkTo(uint16_t n) {
  if (n == 0) return nullptr;
  if (n == 1) return &head_;
  ListNode* previous = NodeAt(n - 1);
  return previous != nullptr ? &previous->Next : nullptr;
}

void PointerList::RemoveAt(uint16_t n) {
  ListNode** link = LinkTo(n);
  if (link == nullptr || *link == nullptr) return;
  ListNode* removed = *link;
  *link = removed->Next;
  delete removed;
}

void PointerList::InsertAt(uint16_t n, void* item) {
  if (ListNode** link = LinkTo(n)) *link = new ListNode{*link, item};
}

uint16_t PointerList::Count() const {
  uint16_t count = 0;
  for (const ListNode* node = head_; node != nullptr; node = node->Next) ++count;
  return count;
}

ListCursor PointerList::First(uint16_t n) const { return ClampedNode(n); }

bool PointerList::Next(void*& item, ListCursor& cursor) const {
  if (cursor == nullptr) return false;
  item = cursor->Item;
  cursor = cursor->Next;
  return true;
}

// BlockList

BlockList::~BlockList() { FreeBlocks(); }

void BlockList::FreeBlocks() {
  ListCursor cursor = First(1);
  void* block;
  while (Next(block, cursor)) FreeBlock(block);
}

void BlockList::Done() {
  FreeBlocks();
  PointerList::Done();
}

void BlockList::CopyItem(void* source, void*& target) const {
  target = NewBlock(BlockBytes(source), BlockSize(source));
}

bool BlockList::SameItem(const void* a, const void* b) const {
  const uint16_t size = BlockSize(a);
  return size == BlockSize(b) && std::memcmp(BlockBytes(a), BlockBytes(b), size) == 0;
}

void BlockList::Add(const void* data, uint16_t size) { Append(NewBlock(data, size)); }

void BlockList::Get(void* buffer, size_t capacity, uint16_t n) const {
  if (const ListNode* node = NodeAt(n)) CopyOut(node->Item, buffer, capacity);
}

void BlockList::Replace(const void* data, uint16_t n, uint16_t size) {
  ListNode* node = NodeAt(n);
  if (node == nullptr) return;
  FreeBlock(node->Item);
  node->Item = NewBlock(data, size);
}

void BlockList::Delete(uint16_t n) {
  const ListNode* node = NodeAt(n);
  if (node == nullptr) return;
  FreeBlock(node->Item);
  RemoveAt(n);
}

void BlockList::Insert(const void* data, uint16_t n, uint16_t size) {
  if (n == 0 || n > Count() + 1) return;
  InsertAt(n, NewBlock(data, size));
}

uint16_t BlockList::SizeAt(uint16_t n) const {
  const ListNode* node = NodeAt(n);
  return node != nullptr ? BlockSize(node->Item) : 0;
}

bool BlockList::NextBlock(void* buffer, size_t capacity, ListCursor& cursor) const {
  void* block;
  if (!Next(block, cursor)) return false;
  CopyOut(block, buffer, capacity);
  return true;
}

// StringList

bool StringList::SameItem(const void* a, const void* b) const {
  const uint16_t size = BlockSize(a);
  if (size != BlockSize(b)) return false;
  const auto* x = BlockBytes(a);
  const auto* y = BlockBytes(b);
  return std::equal(x, x + size, y, [](uint8_t p, uint8_t q) { return LowerCaseCp866(p) == LowerCaseCp866(q); });
}

void StringList::AddString(std::string_view text) {
  const uint16_t length = uint16_t(std::min<size_t>(text.size(), 255));
  Add(text.data(), length);
}

std::string StringList::StringAt(uint16_t n) const {
  const ListNode* node = NodeAt(n);
  if (node == nullptr) return {};
  const size_t length = uint8_t(BlockSize(node->Item));
  return std::string(reinterpret_cast<const char*>(BlockBytes(node->Item)), length);
}

uint8_t LowerCaseCp866(uint8_t c) {
  // Yo and the Ukrainian and Belarusian letters keep their case here.
  if (c >= 0xF0 && c <= 0xF7) return c;
  return pc::LowCase866(c);
}

}  // namespace toolkit
