/*
 * Checks three kinds of list, each building on the one before: bare pointers, blocks of bytes with
 * a size, and strings. Positions count from 1, and a position that does not exist is either
 * ignored or moved to the nearest end, depending on the operation; the tables of cases pin down
 * which. Contents are read back either by position or with a cursor, which First creates and each
 * successful Next or NextBlock moves on. The remaining tests cover how each kind compares and
 * copies items, the lower-casing behind string comparison, and the freeing of blocks.
 */
#include "toolkit/services/lists/lists.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"

namespace {

using namespace toolkit;

// Only the addresses serve as items; a pointer list stores them as they are and the values are
// never read.
int A, B, C, P;

// Walks with a cursor and not with At, so that the change tests also prove that the items still
// follow one another correctly.
std::vector<void*> Items(const PointerList& list) {
  std::vector<void*> items;
  ListCursor cursor = list.First(1);
  void* item;
  while (list.Next(item, cursor)) items.push_back(item);
  return items;
}

std::vector<std::string> Texts(const StringList& list) {
  std::vector<std::string> texts;
  for (uint16_t n = 1; n <= list.Count(); ++n) texts.push_back(list.StringAt(n));
  return texts;
}

TEST(PointerList, EmptyList) {
  PointerList list;
  EXPECT_EQ(list.At(1), nullptr);
  EXPECT_EQ(list.Count(), 0);
  ListCursor cursor = list.First(1);
  EXPECT_EQ(cursor, nullptr);
  // Set beforehand to show that a failed Next leaves the caller's variable untouched.
  void* item = &P;
  EXPECT_FALSE(list.Next(item, cursor));
  EXPECT_EQ(item, &P);
  list.PutAt(1, &P);
  list.RemoveAt(1);
  // Insertion is accepted up to Count + 1, which is 1 in an empty list, so 2 is ignored and the 1
  // below succeeds.
  list.InsertAt(2, &P);
  EXPECT_EQ(list.Count(), 0);
  list.InsertAt(1, &P);
  EXPECT_EQ(Items(list), std::vector<void*>{&P});
}

TEST(PointerList, PositionsOnThreeItems) {
  // PutAt moves a wrong position to the nearest end: 0 replaces the first item and 5 the last.
  // RemoveAt and InsertAt ignore a wrong position instead, so the three cannot share one range
  // check.
  const struct {
    const char* what;
    std::function<void(PointerList&)> change;
    std::vector<void*> after;
  } cases[] = {
      {"PutAt(0) replaces the first", [](PointerList& l) { l.PutAt(0, &P); }, {&P, &B, &C}},
      {"PutAt(2)", [](PointerList& l) { l.PutAt(2, &P); }, {&A, &P, &C}},
      {"PutAt beyond the end replaces the last", [](PointerList& l) { l.PutAt(5, &P); }, {&A, &B, &P}},
      {"RemoveAt(0) does nothing", [](PointerList& l) { l.RemoveAt(0); }, {&A, &B, &C}},
      {"RemoveAt(1)", [](PointerList& l) { l.RemoveAt(1); }, {&B, &C}},
      {"RemoveAt(3)", [](PointerList& l) { l.RemoveAt(3); }, {&A, &B}},
      {"RemoveAt beyond the end does nothing", [](PointerList& l) { l.RemoveAt(4); }, {&A, &B, &C}},
      {"InsertAt(0) does nothing", [](PointerList& l) { l.InsertAt(0, &P); }, {&A, &B, &C}},
      {"InsertAt(1) is the new head", [](PointerList& l) { l.InsertAt(1, &P); }, {&P, &A, &B, &C}},
      {"InsertAt(3)", [](PointerList& l) { l.InsertAt(3, &P); }, {&A, &B, &P, &C}},
      {"InsertAt(Count + 1) appends", [](PointerList& l) { l.InsertAt(4, &P); }, {&A, &B, &C, &P}},
      {"InsertAt beyond Count + 1 does nothing", [](PointerList& l) { l.InsertAt(5, &P); }, {&A, &B, &C}},
      {"Append", [](PointerList& l) { l.Append(&P); }, {&A, &B, &C, &P}},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh list, so the changes do not add up.
    PointerList list;
    for (int* item : {&A, &B, &C}) list.Append(item);
    c.change(list);
    EXPECT_EQ(Items(list), c.after) << c.what;
    EXPECT_EQ(list.Count(), c.after.size()) << c.what;
  }
}

TEST(PointerList, LookupsOnThreeItems) {
  PointerList list;
  for (int* item : {&A, &B, &C}) list.Append(item);
  // At is strict and gives null outside 1 to 3, while First moves to the nearest end: 0 starts at
  // the first item, 4 and 65535 at the last.
  const struct {
    uint16_t n;
    void* at;
    void* first;  // the item the cursor of First(n) gives
  } cases[] = {{0, nullptr, &A}, {1, &A, &A}, {2, &B, &B}, {3, &C, &C}, {4, nullptr, &C}, {65535, nullptr, &C}};
  for (const auto& c : cases) {
    EXPECT_EQ(list.At(c.n), c.at) << c.n;
    ListCursor cursor = list.First(c.n);
    void* item = nullptr;
    EXPECT_TRUE(list.Next(item, cursor)) << c.n;
    EXPECT_EQ(item, c.first) << c.n;
  }
}

void AddThreeStrings(StringList& list) {
  for (const char* s : {"one", "two", "three"}) list.AddString(s);
}

TEST(BlockList, PositionsOnThreeBlocks) {
  const std::string x = "new";
  // Replace ignores positions 0 and 4, unlike PutAt of a pointer list, which would move them to an
  // end. Insert accepts 1 to Count + 1, here 4.
  const struct {
    const char* what;
    std::function<void(BlockList&)> change;
    std::vector<std::string> after;
  } cases[] = {
      {"Replace(2)", [&](BlockList& l) { l.Replace(x.data(), 2, 3); }, {"one", "new", "three"}},
      {"Replace(0) does nothing", [&](BlockList& l) { l.Replace(x.data(), 0, 3); }, {"one", "two", "three"}},
      {"Replace(4) does nothing", [&](BlockList& l) { l.Replace(x.data(), 4, 3); }, {"one", "two", "three"}},
      {"Delete(1)", [](BlockList& l) { l.Delete(1); }, {"two", "three"}},
      {"Delete(3)", [](BlockList& l) { l.Delete(3); }, {"one", "two"}},
      {"Delete(0) does nothing", [](BlockList& l) { l.Delete(0); }, {"one", "two", "three"}},
      {"Delete(4) does nothing", [](BlockList& l) { l.Delete(4); }, {"one", "two", "three"}},
      {"Insert(1)", [&](BlockList& l) { l.Insert(x.data(), 1, 3); }, {"new", "one", "two", "three"}},
      {"Insert(4) appends", [&](BlockList& l) { l.Insert(x.data(), 4, 3); }, {"one", "two", "three", "new"}},
      {"Insert(0) does nothing", [&](BlockList& l) { l.Insert(x.data(), 0, 3); }, {"one", "two", "three"}},
      {"Insert(5) does nothing", [&](BlockList& l) { l.Insert(x.data(), 5, 3); }, {"one", "two", "three"}},
  };
  for (const auto& c : cases) {
    // A string list is changed through its block list interface, so that Texts can read the result
    // back as strings.
    StringList list;
    AddThreeStrings(list);
    c.change(list);
    EXPECT_EQ(Texts(list), c.after) << c.what;
  }
}

TEST(BlockList, AbsentPositionsGiveNothing) {
  StringList list;
  AddThreeStrings(list);
  for (uint16_t n : {0, 4, 65535}) {
    EXPECT_EQ(list.SizeAt(n), 0) << n;
    EXPECT_EQ(list.StringAt(n), "") << n;
    // The dashes would show any byte written by Get for a block that is not there.
    std::array<char, 4> buffer = {'-', '-', '-', '-'};
    list.Get(buffer.data(), buffer.size(), n);
    EXPECT_EQ(std::string(buffer.data(), 4), "----") << n;
  }
  EXPECT_EQ(list.SizeAt(3), 5);
}

TEST(BlockList, CopiesOutAreBoundedByTheDestination) {
  BlockList list;
  const std::string eight = "ABCDEFGH";
  list.Add(eight.data(), 8);
  list.Add("xy", 2);

  std::array<char, 4> small = {};
  list.Get(small.data(), small.size(), 1);
  EXPECT_EQ(std::string(small.data(), 4), "ABCD");

  // Only the two bytes of the block are copied; the rest of the buffer is neither cleared nor
  // filled.
  std::array<char, 4> large = {'-', '-', '-', '-'};
  list.Get(large.data(), large.size(), 2);
  EXPECT_EQ(std::string(large.data(), 4), "xy--");

  ListCursor cursor = list.First(1);
  std::array<char, 4> walked = {};
  EXPECT_TRUE(list.NextBlock(walked.data(), walked.size(), cursor));
  EXPECT_EQ(std::string(walked.data(), 4), "ABCD");
  // The cursor moves on by a whole block even when the copy was cut short, so this call gives "xy"
  // and not the remaining "EFGH". Only the two copied bytes are compared.
  EXPECT_TRUE(list.NextBlock(walked.data(), walked.size(), cursor));
  EXPECT_EQ(std::string(walked.data(), 2), "xy");
  EXPECT_FALSE(list.NextBlock(walked.data(), walked.size(), cursor));
}

TEST(Lists, SameItemOfEachKind) {
  // The lists compare single bytes, so the UTF-8 literals must first become one byte per letter.
  const auto cp866 = [](const char* utf8) { return pc::Utf8ToCp866(utf8); };
  // In code page 866 the 32 capitals are contiguous but the small letters lie in two runs, A0 to
  // AF and E0 to EF. Built in this order, each capital stands opposite its own small letter.
  std::string capitals, smalls;
  for (int c = 0x80; c <= 0x9F; ++c) capitals += char(c);
  for (int c = 0xA0; c <= 0xAF; ++c) smalls += char(c);
  for (int c = 0xE0; c <= 0xEF; ++c) smalls += char(c);

  // "@[`" and "`{@" differ by 20h in each character, so they would compare equal if the Latin
  // shift reached beyond A to Z.
  const struct {
    std::string a, b;
    bool sameBlock;
    bool sameString;
  } cases[] = {
      {"", "", true, true},
      {"ABC", "ABC", true, true},
      {"ABC", "abc", false, true},
      {"ABC", "ABCD", false, false},
      {"@[`", "`{@", false, false},  // neighbours of the Latin letters keep their case
      {cp866("Привет"), cp866("пРИВЕТ"), false, true},
      {cp866("ЯРУС"), cp866("ярус"), false, true},
      {capitals, smalls, false, true},
      {cp866("Ёж"), cp866("ёж"), false, false},  // Yo is not lowered
      {cp866("ДА"), cp866("ДАЯ"), false, false},
  };
  for (const auto& c : cases) {
    // One string list supplies the items for all three comparisons, as SameItem works on items
    // that belong to another list.
    StringList holder;
    holder.AddString(c.a);
    holder.AddString(c.b);
    const PointerList pointers;
    const BlockList blocks;
    const StringList strings;
    const PointerList* kinds[] = {&pointers, &blocks, &strings};
    // A pointer list does not look at contents: two items with equal text are still different to
    // it.
    const bool expected[] = {false, c.sameBlock, c.sameString};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(kinds[k]->SameItem(holder.At(1), holder.At(2)), expected[k]) << k << " " << c.a;
  }
}

TEST(Lists, LowerCase) {
  // The shift is 20h for 80 to 8F but 50h for 90 to 9F, hence the pairs on both sides of that
  // border: 8F gives AF and 90 gives E0. Codes from F0 upwards stay as they are.
  const struct {
    uint8_t in, out;
  } cases[] = {
      {'A', 'a'},   {'Z', 'z'},   {'a', 'a'},   {'@', '@'},   {'[', '['},   {0x80, 0xA0}, {0x8F, 0xAF},
      {0x90, 0xE0}, {0x9F, 0xEF}, {0xA0, 0xA0}, {0xE0, 0xE0}, {0xF0, 0xF0}, {0xF2, 0xF2}, {0xFF, 0xFF},
  };
  // The cast makes a failure print the code as a number; a uint8_t would be printed as a
  // character.
  for (const auto& c : cases) EXPECT_EQ(LowerCaseCp866(c.in), c.out) << int(c.in);
}

TEST(BlockList, CopyItemMakesAnIndependentBlock) {
  StringList source;
  source.AddString("block");
  void* copy = nullptr;
  source.CopyItem(source.At(1), copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source.At(1));
  EXPECT_TRUE(source.SameItem(copy, source.At(1)));

  StringList target;
  target.Append(copy);  // the target list owns the copy from here on
  // The new text has the same length as the old, so even an overwrite in place would show in the
  // target if the two lists shared the block.
  source.Replace("other", 1, 5);
  EXPECT_EQ(target.StringAt(1), "block");

  PointerList pointers;
  void* same = nullptr;
  // For a pointer list, copying an item means copying the pointer, so both lists would then refer
  // to the same object.
  pointers.CopyItem(&A, same);
  EXPECT_EQ(same, &A);
}

TEST(StringList, Strings) {
  StringList list;
  list.AddString(std::string(300, 'x'));
  // AddString cuts the text to 255 characters. Add below has no such cut and stores all 300 bytes,
  // though StringAt then gives only 44 of them.
  EXPECT_EQ(list.SizeAt(1), 255);
  EXPECT_EQ(list.StringAt(1), std::string(255, 'x'));
  // A block longer than a string gives as many characters as its size taken as a byte.
  list.Add(std::string(300, 'y').data(), 300);
  EXPECT_EQ(list.StringAt(2), std::string(300 - 256, 'y'));
  // An empty string is still an item with a position of its own; its size of 0 looks the same as
  // that of an absent position, so only Count can tell them apart.
  list.AddString("");
  EXPECT_EQ(list.SizeAt(3), 0);
  EXPECT_EQ(list.StringAt(3), "");
}

TEST(BlockList, DoneFreesEveryBlockAndLeavesTheListUsable) {
  BlockList list;
  const uint32_t data = 0x12345678;
  for (int i = 0; i < 2000; ++i) list.Add(&data, sizeof data);
  EXPECT_EQ(list.Count(), 2000);
  list.Done();  // the leak checker sees any block left behind
  EXPECT_EQ(list.Count(), 0);
  // Adding after Done must start again at position 1, with nothing remembered of the 2000 freed
  // blocks.
  list.Add(&data, sizeof data);
  uint32_t back = 0;
  list.Get(&back, sizeof back, 1);
  EXPECT_EQ(back, data);
}

}  // namespace
