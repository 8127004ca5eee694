// Find first / find next with the DTA, and the aliases a listing shows.

#include <sys/stat.h>

#include <algorithm>
#include <map>

#include "platform/pc/cp866.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using dostest::DosMachine;
using dostest::ErrorOf;

constexpr uint16_t kDtaSeg = 0x5000;

// A copy of one result, needed because the next find overwrites the DTA.
struct Found {
  std::string name;
  uint8_t attributes;
  uint32_t size;
};

// Runs searches the way a program does: the call fills the DTA, and the result is read back from
// memory.
class Find : public DosMachine {
 protected:
  void SetUp() override {
    // The base set-up goes first, since the interrupt call below needs its machine.
    DosMachine::SetUp();
    pc::Regs r;
    r.ah = 0x1A;
    r.ds = kDtaSeg;
    Int21(r);
  }

  // Reads the DTA at kDtaSeg, whichever one is current: attributes at 15h, size at 1Ah, name from
  // 1Eh. The name is at most 13 bytes with its NUL, which stops the loop early for short names.
  Found FromDta() {
    const uint32_t dta = pc::Linear(kDtaSeg, 0);
    std::string name;
    for (uint32_t i = 0; i < 13 && m->Peek(dta + 0x1E + i); ++i) name += char(m->Peek(dta + 0x1E + i));
    return Found{name, m->Peek(dta + 0x15), m->PeekD(dta + 0x1A)};
  }

  // Every entry a search finds, in its order; the error that ended it goes to `error`.
  std::vector<Found> All(std::string_view mask, uint16_t attributes, uint16_t* error = nullptr) {
    std::vector<Found> found;
    pc::Regs r = Named(0x4E00, mask, attributes);
    while (!r.Carry()) {
      found.push_back(FromDta());
      // Find next gets no mask or attributes; the search goes on from what find first left in the
      // DTA.
      pc::Regs next;
      next.ah = 0x4F;
      r = Int21(next);
    }
    // The loop ends only on carry, so AX holds an error code here, 18 after a search that simply
    // ran out.
    if (error) *error = r.ax;
    return found;
  }

  std::vector<std::string> Names(std::string_view mask, uint16_t attributes = 0) {
    std::vector<std::string> names;
    for (const Found& f : All(mask, attributes)) names.push_back(f.name);
    return names;
  }
};

TEST_F(Find, AttributesAndMasks) {
  Touch("a.txt", "12345");
  Touch("b.dat");
  Touch("noext");
  Touch("h.txt");
  Touch("ro.txt");
  MakeDir("sub");
  ASSERT_EQ(ErrorOf(Named(0x4301, "h.txt", 0x02)), 0);
  chmod(Host("ro.txt").c_str(), 0444);

  using V = std::vector<std::string>;
  // H.TXT is left out because hidden files must be asked for, while the read-only RO.TXT is listed
  // without asking. Names come in capitals and in sorted order.
  EXPECT_EQ(Names("*.*"), (V{"A.TXT", "B.DAT", "NOEXT", "RO.TXT"}));
  EXPECT_EQ(Names("*.*", 0x10), (V{"A.TXT", "B.DAT", "NOEXT", "RO.TXT", "SUB"}));  // the root has no dots
  // The attribute adds to the ordinary files and does not filter them: 02h brings in H.TXT and
  // keeps the rest.
  EXPECT_EQ(Names("*.*", 0x02), (V{"A.TXT", "B.DAT", "H.TXT", "NOEXT", "RO.TXT"}));
  // A mask without a dot matches only names without an extension.
  EXPECT_EQ(Names("*"), (V{"NOEXT"}));
  EXPECT_EQ(Names("?.TXT"), (V{"A.TXT"}));
  EXPECT_EQ(Names("?.txt", 0x06), (V{"A.TXT", "H.TXT"}));
  EXPECT_EQ(Names("*.t?t"), (V{"A.TXT", "RO.TXT"}));
  EXPECT_EQ(Names("a.txt"), (V{"A.TXT"}));
  // Even its exact name does not find a hidden file when the attribute is 0.
  EXPECT_EQ(Names("h.txt"), V{});
  EXPECT_EQ(Names("C:\\*.dat"), (V{"B.DAT"}));

  // 16h asks for folders (10h), system (04h) and hidden (02h) entries together.
  const auto all = All("*.*", 0x16);
  std::map<std::string, std::pair<int, uint32_t>> by;
  for (const Found& f : all) by[f.name] = {f.attributes, f.size};
  EXPECT_EQ(by["A.TXT"], std::make_pair(0x20, 5u));
  EXPECT_EQ(by["RO.TXT"].first, 0x21);
  EXPECT_EQ(by["H.TXT"].first, 0x22);
  EXPECT_EQ(by["SUB"].first, 0x10);

  Touch("sub/inner.txt");
  EXPECT_EQ(Names("sub\\*.*", 0x10), (V{".", "..", "INNER.TXT"}));
  EXPECT_EQ(Names("sub\\*.*"), (V{"INNER.TXT"}));
}

TEST_F(Find, NothingFoundAndBadPaths) {
  uint16_t error = 0;
  EXPECT_TRUE(All("*.xyz", 0, &error).empty());
  // A folder that exists but has no match gives 18; a folder or drive that is not there gives 3.
  EXPECT_EQ(error, 18);
  EXPECT_TRUE(All("nodir\\*.*", 0, &error).empty());
  EXPECT_EQ(error, 3);
  EXPECT_TRUE(All("Q:\\*.*", 0, &error).empty());
  EXPECT_EQ(error, 3);
  EXPECT_TRUE(All("*.*", 0x08, &error).empty());  // no volume labels
  EXPECT_EQ(error, 18);
  pc::Regs next;
  next.ah = 0x4F;  // on a DTA that holds no search
  EXPECT_EQ(ErrorOf(Int21(next)), 18);
}

TEST_F(Find, AliasesOpenTheSameFileAndStayAsFilesComeAndGo) {
  Touch("Lecture notes, part one.text", "one");
  Touch("日本.txt", "japan");
  const auto first = Names("*.*");
  ASSERT_EQ(first.size(), 2u);
  std::string lecture, japan;
  // Sorts the two aliases by first letter, so the test does not depend on which is listed first.
  for (const std::string& n : first) (n[0] == 'L' ? lecture : japan) = n;
  EXPECT_EQ(lecture.substr(0, 3), "LEC");
  // The extension ".text" is cut to three letters, as in any 8.3 name.
  EXPECT_EQ(lecture.substr(lecture.size() - 4), ".TEX");
  EXPECT_EQ(japan.substr(japan.size() - 4), ".TXT");
  EXPECT_EQ(ReadFile(lecture), "one");
  EXPECT_EQ(ReadFile(japan), "japan");
  EXPECT_EQ(ReadFile("lecture notes, part one.text"), "one");  // the whole name opens it too

  // This name begins like the first and so competes for the same alias. The alias already handed
  // out must still lead to "part one" after files are added and removed.
  Touch("Lecture notes, part two.text");
  Touch("Another long name.txt");
  std::remove(Host("日本.txt").c_str());
  const auto later = Names("*.*");
  EXPECT_NE(std::find(later.begin(), later.end(), lecture), later.end());
  EXPECT_EQ(ReadFile(lecture), "one");
}

// Each search keeps its place in its own DTA, so a program can switch between two of them with
// function 1Ah.
TEST_F(Find, InterleavedSearchesKeepTheirOwnPlace) {
  for (const char* n : {"a1", "a2", "a3", "b1", "b2"}) Touch(n);
  constexpr uint16_t kOtherDta = 0x5100;
  auto setDta = [&](uint16_t seg) {
    pc::Regs r;
    r.ah = 0x1A;
    r.ds = seg;
    Int21(r);
  };
  setDta(kDtaSeg);
  ASSERT_EQ(ErrorOf(Named(0x4E00, "a*")), 0);
  EXPECT_EQ(FromDta().name, "A1");
  setDta(kOtherDta);
  ASSERT_EQ(ErrorOf(Named(0x4E00, "b*")), 0);
  // With the first DTA current again, find next must give A2 and not go on with the "b" search.
  setDta(kDtaSeg);
  pc::Regs r;
  r.ah = 0x4F;
  ASSERT_EQ(ErrorOf(Int21(r)), 0);
  EXPECT_EQ(FromDta().name, "A2");
  setDta(kOtherDta);
  r.ah = 0x4F;
  ASSERT_EQ(ErrorOf(Int21(r)), 0);
  // FromDta reads only the first DTA, so the two letters of this name are taken by hand from 1Eh
  // and 1Fh.
  EXPECT_EQ(std::string(1, char(m->Peek(pc::Linear(kOtherDta, 0x1E)))) + char(m->Peek(pc::Linear(kOtherDta, 0x1F))),
            "B2");
  setDta(kDtaSeg);
  // Function 2Fh gives the current DTA in ES:BX, which must be the address set last.
  r.ah = 0x2F;
  r = Int21(r);
  EXPECT_EQ(r.es, kDtaSeg);
  EXPECT_EQ(r.bx, 0);
}

}  // namespace
