/*
 * Checks the growing pointer collection and the kinds built on it: heap strings, a list with a
 * current position, and lists of fixed-size items. The basic tests store addresses of plain
 * integers in a RecordingCollection, which notes what it would free, so ownership can be checked
 * without releasing anything. Failures surface in two ways: RunTimeErrorOf catches the program's
 * termination and gives its code, while LenientCollection lets Error return, to show that the
 * failed operation then changes nothing. The later tests store real heap items, which the
 * collection frees at its end unless a test has taken them out.
 */
#include "toolkit/services/lists/collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/pc/terminate.h"
#include "toolkit/services/lists/collection_kinds.h"

namespace {

using namespace toolkit;

// Only the addresses are used, as distinct items; the values are never read.
int A, B, C, D, P;

// The run-time error an action stops the program with; 0 when it returns.
int RunTimeErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const pc::ProgramTerminate& t) {
    // A termination that is not a run-time error gives -1, so it cannot be mistaken for a normal
    // return or for an expected code.
    return t.runtimeError ? t.code : -1;
  }
  return 0;
}

// Items it frees are written down, not released.
class RecordingCollection : public Collection {
 public:
  RecordingCollection(int16_t limit, int16_t delta, std::vector<void*>& freed)
      : Collection(limit, delta), freed_(freed) {}
  // The items must be freed here: once the base destructor runs, a virtual call no longer reaches
  // this class's FreeItem, and nothing would be recorded.
  ~RecordingCollection() override { FreeAll(); }

  void FreeItem(void* item) override { freed_.push_back(item); }

 private:
  // The vector must outlive the collection, because the destructor still writes to it. That is why
  // the tests declare it first.
  std::vector<void*>& freed_;
};

// Writes errors down and carries on, as a derived Error may.
class LenientCollection : public RecordingCollection {
 public:
  using RecordingCollection::RecordingCollection;
  void Error(int16_t code) const override { errors.push_back(code); }
  // Mutable because Error is const and still has to record the code.
  mutable std::vector<int16_t> errors;
};

std::vector<void*> Items(const Collection& c) {
  std::vector<void*> items;
  for (int16_t i = 0; i < c.Count(); ++i) items.push_back(c.At(i));
  return items;
}

void AppendAll(Collection& c, std::initializer_list<void*> items) {
  for (void* item : items) c.Append(item);
}

TEST(Collection, GrowsByDelta) {
  std::vector<void*> freed;
  RecordingCollection c(5, 5, freed);
  // &A appears twice on purpose, since duplicates are allowed. The sixth item takes the limit from
  // 5 to 10, and the eleventh, in the loop below, takes it to 15.
  const std::vector<void*> six = {&A, &B, &C, &D, &P, &A};
  for (void* item : six) c.Append(item);
  EXPECT_EQ(c.Limit(), 10);
  EXPECT_EQ(Items(c), six);
  for (int i = 0; i < 5; ++i) c.Append(&C);
  EXPECT_EQ(c.Limit(), 15);
}

TEST(Collection, InsertsAndLooksUp) {
  std::vector<void*> freed;
  RecordingCollection c(2, 1, freed);
  AppendAll(c, {&A, &C});
  c.InsertAt(1, &B);
  // The list goes from A C to A B C, then P A B C, and the insertion at 4, equal to Count, appends
  // the second B. IndexOf must then give the first match, 2 and not 4.
  c.InsertAt(0, &P);
  c.InsertAt(4, &B);
  EXPECT_EQ(Items(c), (std::vector<void*>{&P, &A, &B, &C, &B}));
  EXPECT_EQ(c.IndexOf(&B), 2);
  EXPECT_EQ(c.IndexOf(&D), -1);
  c.PutAt(0, &D);
  EXPECT_EQ(c.At(0), &D);
  EXPECT_TRUE(freed.empty());  // PutAt frees nothing
}

TEST(Collection, LimitIsRaisedToCountAndCapped) {
  std::vector<void*> freed;
  RecordingCollection c(0, 0, freed);
  EXPECT_EQ(c.Limit(), 0);
  // A delta of 0 stops automatic growth only; SetLimit can still raise the limit by hand, which
  // makes room for the three items below.
  c.SetLimit(20000);
  EXPECT_EQ(c.Limit(), kMaxCollectionSize);
  AppendAll(c, {&A, &B, &C});
  // A limit below Count would lose items, so -5 becomes 3 and the items survive the change.
  c.SetLimit(-5);
  EXPECT_EQ(c.Limit(), 3);
  EXPECT_EQ(Items(c), (std::vector<void*>{&A, &B, &C}));
}

TEST(Collection, OverflowIsRunTimeError214) {
  std::vector<void*> freed;
  RecordingCollection noGrowth(2, 0, freed);
  AppendAll(noGrowth, {&A, &B});
  EXPECT_EQ(RunTimeErrorOf([&] { noGrowth.Append(&C); }), 214);
  EXPECT_EQ(noGrowth.Count(), 2);

  // The last growth step stops at the cap; the item after it overflows.
  RecordingCollection nearCap(kMaxCollectionSize - 5, 100, freed);
  for (int i = 0; i < kMaxCollectionSize; ++i) nearCap.Append(nullptr);
  EXPECT_EQ(nearCap.Limit(), kMaxCollectionSize);
  EXPECT_EQ(RunTimeErrorOf([&] { nearCap.Append(nullptr); }), 214);
}

// With three items the valid indexes are 0 to 2, but InsertAt also takes 3, the place just after
// the last item.
TEST(Collection, BadIndexIsRunTimeError213) {
  const struct {
    const char* what;
    std::function<void(Collection&)> action;
    int error;
  } cases[] = {
      {"At(-1)", [](Collection& c) { c.At(-1); }, 213},
      {"At(Count)", [](Collection& c) { c.At(3); }, 213},
      {"At(Count - 1)", [](Collection& c) { c.At(2); }, 0},
      {"PutAt(Count)", [](Collection& c) { c.PutAt(3, &P); }, 213},
      {"InsertAt(-1)", [](Collection& c) { c.InsertAt(-1, &P); }, 213},
      {"InsertAt(Count + 1)", [](Collection& c) { c.InsertAt(4, &P); }, 213},
      {"InsertAt(Count)", [](Collection& c) { c.InsertAt(3, &P); }, 0},
      {"RemoveAt(Count)", [](Collection& c) { c.RemoveAt(3); }, 213},
      {"FreeAt(-1)", [](Collection& c) { c.FreeAt(-1); }, 213},
  };
  for (const auto& c : cases) {
    // Each case gets its own collection, because the accepted insertion changes it.
    std::vector<void*> freed;
    RecordingCollection collection(5, 5, freed);
    AppendAll(collection, {&A, &B, &C});
    EXPECT_EQ(RunTimeErrorOf([&] { c.action(collection); }), c.error) << c.what;
  }
}

TEST(Collection, OperationsDoNothingWhenErrorReturns) {
  std::vector<void*> freed;
  LenientCollection c(2, 0, freed);
  AppendAll(c, {&A, &B});
  EXPECT_EQ(c.At(7), nullptr);
  c.PutAt(-1, &P);
  c.RemoveAt(2);
  c.FreeAt(2);
  c.InsertAt(9, &P);
  c.Append(&C);
  // The five bad indexes report -1 and the append to a full collection reports -2; with the
  // default Error such calls end in 213 and 214. InsertAt(9) meets both conditions, as the
  // collection is full too, yet reports the index alone.
  EXPECT_EQ(c.errors, (std::vector<int16_t>{-1, -1, -1, -1, -1, -2}));
  EXPECT_EQ(Items(c), (std::vector<void*>{&A, &B}));
  EXPECT_TRUE(freed.empty());
}

TEST(Collection, RemovingKeepsItemsAndFreeingFreesThem) {
  std::vector<void*> freed;
  {
    RecordingCollection c(5, 5, freed);
    AppendAll(c, {&A, &B, &C, &D});
    c.RemoveAt(1);
    EXPECT_TRUE(freed.empty());
    EXPECT_EQ(Items(c), (std::vector<void*>{&A, &C, &D}));
    c.FreeAt(0);
    EXPECT_EQ(freed, std::vector<void*>{&A});
    EXPECT_EQ(Items(c), (std::vector<void*>{&C, &D}));
    // RemoveAll only forgets C and D, so the record still holds A alone. FreeAll below empties the
    // collection too, but passes each item to FreeItem.
    c.RemoveAll();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(freed, std::vector<void*>{&A});
    AppendAll(c, {&B, &C});
    c.FreeAll();
    EXPECT_EQ(freed, (std::vector<void*>{&A, &B, &C}));
    AppendAll(c, {&D, &P});
  }
  // The end of a collection frees what it still holds, from index 0 upwards.
  EXPECT_EQ(freed, (std::vector<void*>{&A, &B, &C, &D, &P}));
}

TEST(StrItemCollection, HeapStrings) {
  // An empty string takes no heap block: it is stored as a null pointer, which reads back as empty
  // text.
  EXPECT_EQ(NewHeapString(""), nullptr);
  EXPECT_EQ(HeapStringText(nullptr), "");

  StrItemCollection gotoStack(5, 5);
  gotoStack.Append(NewHeapString("C:\\FILM\\ONE.FRM"));
  gotoStack.Append(nullptr);  // an empty frame name
  // A single length byte counts to 255 at most, so the last 45 characters are dropped.
  gotoStack.Append(NewHeapString(std::string(300, 'n')));
  const auto* first = static_cast<const uint8_t*>(gotoStack.At(0));
  EXPECT_EQ(first[0], 15);  // the length byte, then the characters
  EXPECT_EQ(HeapStringText(first), "C:\\FILM\\ONE.FRM");
  EXPECT_EQ(HeapStringText(gotoStack.At(2)), std::string(255, 'n'));
  gotoStack.FreeAt(1);  // nil is ignored
  gotoStack.FreeAt(gotoStack.Count() - 1);
  EXPECT_EQ(gotoStack.Count(), 1);
}

#pragma pack(push, 1)
struct Entry {
  int32_t position;
  uint8_t colour;
  int16_t style, pattern, thickness;
};
#pragma pack(pop)
// 4 + 1 + 3 * 2 = 11. Without the packing, a padding byte before style would usually make it 12.
static_assert(sizeof(Entry) == 11);

Entry* NewEntry(int32_t position) { return new Entry{position, 15, 0, 0, 1}; }

int32_t PositionOf(void* item) { return static_cast<Entry*>(item)->position; }

class Figures : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list owns these entries. A test that takes one out without freeing it has to delete it
    // itself.
    for (int32_t p : {100, 200, 300}) list.Append(NewEntry(p));
  }
  CursorCollection list{5, 5};
};

TEST_F(Figures, CurrentStartsAtOne) {
  EXPECT_EQ(list.CurrentPosition(), 1);
  EXPECT_EQ(PositionOf(list.Current()), 100);
}

TEST_F(Figures, SetCurrentAcceptsZeroToCount) {
  // The cases run in order on one list. 7, 4 and -1 are refused and leave the 3 set by the first
  // case, whereas 0 is accepted even though no item stands there.
  const struct {
    int16_t n;
    int16_t position;
  } cases[] = {{3, 3}, {7, 3}, {4, 3}, {-1, 3}, {2, 2}, {0, 0}};
  for (const auto& c : cases) {
    list.SetCurrent(c.n);
    EXPECT_EQ(list.CurrentPosition(), c.position) << c.n;
  }
  // Position 0 asks for index -1.
  EXPECT_EQ(RunTimeErrorOf([&] { list.Current(); }), 213);
}

TEST_F(Figures, DeletingTheLastCurrentMovesBack) {
  list.SetCurrent(3);
  list.DeleteCurrent();
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.CurrentPosition(), 2);
  EXPECT_EQ(PositionOf(list.Current()), 200);
  // Positions count from 1, while At counts from 0. Deleting the first of two items keeps the
  // position at 1, and the item 200 slides into it.
  list.SetCurrent(1);
  list.DeleteCurrent();
  EXPECT_EQ(list.CurrentPosition(), 1);
  EXPECT_EQ(PositionOf(list.Current()), 200);
}

TEST_F(Figures, CurrentBeyondCountMovesOntoTheLast) {
  list.SetCurrent(3);
  void* removed = list.At(2);
  list.RemoveAt(2);
  // RemoveAt leaves the cursor alone, so the position is 3 with only two items. Current corrects
  // it to 2 as a side effect, which is why the position is read both before and after that call.
  EXPECT_EQ(list.CurrentPosition(), 3);
  EXPECT_EQ(PositionOf(list.Current()), 200);
  EXPECT_EQ(list.CurrentPosition(), 2);
  EXPECT_EQ(PositionOf(removed), 300);  // RemoveAt left the item alive
  delete static_cast<Entry*>(removed);
}

TEST_F(Figures, PutCurrentReplacesWithoutFreeing) {
  list.SetCurrent(2);
  void* old = list.Current();
  // Position 2 is index 1. The replaced entry now belongs to the caller, which must have fetched
  // it beforehand.
  list.PutCurrent(NewEntry(250));
  EXPECT_EQ(PositionOf(list.At(1)), 250);
  EXPECT_EQ(PositionOf(old), 200);
  delete static_cast<Entry*>(old);
}

TEST(CursorCollection, EmptyCurrentIsAnIndexError) {
  CursorCollection list(5, 5);
  EXPECT_EQ(RunTimeErrorOf([&] { list.Current(); }), 213);
  // After the failed call the position is 0, the same position that asks for index -1 in a filled
  // list.
  EXPECT_EQ(list.CurrentPosition(), 0);
}

TEST(CollectionKinds, DoneFreesEveryItem) {
  struct Branch {
    uint8_t exitCode;
    char frameName[68];
  };
  static_assert(sizeof(Branch) == 69);
  // The leak checker sees any item left behind.
  ExitBranchList branches(10, 10);
  for (uint8_t code = 0; code < 25; ++code) branches.Append(new Branch{code, {}});
  SizedItemCollection fields(8, 8, 1);
  for (uint8_t field = 0; field < 20; ++field) fields.Append(new uint8_t(field));
  EXPECT_EQ(fields.ItemSize(), 1);
  EXPECT_EQ(*static_cast<uint8_t*>(fields.At(19)), 19);
  EXPECT_EQ(branches.Limit(), 30);
}

}  // namespace
