#include "toolkit/services/lists/collection.h"

#include <algorithm>
#include <new>

#include "platform/rtl/run_error.h"

namespace toolkit {

Collection::Collection(int16_t limit, int16_t delta) : delta_(delta) { SetLimit(limit); }

Collection::~Collection() { FreeAll(); }

void Collection::Error(int16_t code) const { rtl::RunError(uint8_t(212 - code)); }

void Collection::FreeItem(void* item) { ::operator delete(item); }

int16_t Collection::IndexOf(const void* item) const {
  const auto end = items_.begin() + count_;
  const auto found = std::find(items_.begin(), end, item);
  return found == end ? -1 : int16_t(found - items_.begin());
}

void Collection::Append(void* item) { InsertAt(count_, item); }

void Collection::SetLimit(int16_t n) {
  n = std::min(std::max(n, count_), kMaxCollectionSize);
  if (n == limit_) return;
  items_.resize(size_t(n));
  items_.shrink_to_fit();
  limit_ = n;
}

bool Collection::ValidIndex(int16_t i) const { return i >= 0 && i < count_; }

void* Collection::At(int16_t i) const {
  if (ValidIndex(i)) return items_[size_t(i)];
  Error(kCollectionIndexError);
  return nullptr;
}

void Collection::PutAt(int16_t i, void* item) {
  if (ValidIndex(i)) items_[size_t(i)] = item;
  else Error(kCollectionIndexError);
}

void Collection::InsertAt(int16_t i, void* item) {
  if (i < 0 || i > count_) {
    Error(kCollectionIndexError);
    return;
  }
  if (count_ == limit_) {
    SetLimit(int16_t(std::min(limit_ + delta_, int(kMaxCollectionSize))));
    if (count_ == limit_) {
      Error(kCollectionOverflow);
      return;
    }
  }
  std::copy_backward(items_.begin() + i, items_.begin() + count_, items_.begin() + count_ + 1);
  items_[size_t(i)] = item;
  ++count_;
}

void Collection::RemoveAt(int16_t i) {
  if (!ValidIndex(i)) {
    Error(kCollectionIndexError);
    return;
  }
  std::copy(items_.begin() + i + 1, items_.begin() + count_, items_.begin() + i);
  --count_;
}

void Collection::FreeAt(int16_t i) {
  if (!ValidIndex(i)) {
    Error(kCollectionIndexError);
    return;
  }
  void* item = items_[size_t(i)];
  RemoveAt(i);
  FreeItem(item);
}

void Collection::RemoveAll() { count_ = 0; }

void Collection::FreeAll() {
  for (int16_t i = 0; i < count_; ++i) FreeItem(items_[size_t(i)]);
  count_ = 0;
}

}  // namespace toolkit
