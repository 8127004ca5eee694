#pragma once
// The growable array of item pointers under every collection of the system: the go-to stack,
// the figure list, the object list, the graphics-settings stack, branch and field tables.
//
// Indices are 0-based. A bad index or a full collection goes to Error, which stops the program
// with run-time error 213 or 214; should a derived Error return, the operation does nothing.
//
// A collection owns its items and frees them through FreeItem. The base FreeItem frees a plain
// heap block: a record without a destructor made with new, or a heap string. A type that
// overrides FreeItem calls FreeAll in its own destructor, because the base destructor can only
// reach the base FreeItem.

#include <cstdint>
#include <vector>

namespace toolkit {

constexpr int16_t kMaxCollectionSize = 16380;
constexpr int16_t kCollectionIndexError = -1;
constexpr int16_t kCollectionOverflow = -2;

class Collection {
 public:
  Collection(int16_t limit, int16_t delta);
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;
  // FreeAll, then the array goes.
  virtual ~Collection();

  // Stops the program with run-time error 212 - code.
  virtual void Error(int16_t code) const;
  virtual void FreeItem(void* item);
  // Index of the first slot holding that pointer, -1 when none.
  virtual int16_t IndexOf(const void* item) const;
  virtual void Append(void* item);
  // n is raised to Count and capped at kMaxCollectionSize; a changed limit gets a new array of
  // n pointers that keeps the items.
  virtual void SetLimit(int16_t n);

  void* At(int16_t i) const;
  // Replaces item i without freeing the old one.
  void PutAt(int16_t i, void* item);
  // i may be 0 to Count; a full array first grows by Delta.
  void InsertAt(int16_t i, void* item);
  // Removes item i without freeing it; the items above move down.
  void RemoveAt(int16_t i);
  // Removes item i, then frees it.
  void FreeAt(int16_t i);
  // Count := 0, nothing freed.
  void RemoveAll();
  // Frees every item from index 0 upwards, then Count := 0.
  void FreeAll();

  int16_t Count() const { return count_; }
  int16_t Limit() const { return limit_; }
  int16_t Delta() const { return delta_; }

 private:
  bool ValidIndex(int16_t i) const;

  std::vector<void*> items_;  // Limit slots
  int16_t count_ = 0;
  int16_t limit_ = 0;
  int16_t delta_;
};

}  // namespace toolkit
