/*
 * Checks how host file names become 8.3 names and how DOS masks match them. A name that fits is
 * shown upper-cased; others get an alias with a tilde, and no two entries of a folder may share a
 * name. Listing runs the assignment on a whole folder and keys the result by host name. The mask
 * test goes through the padded FCB form instead.
 */
#include "platform/dos/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/pc/cp866.h"

namespace {

using dos::AssignShortNames;

// Short names by host name, for a folder holding these host names.
std::map<std::string, std::string> Listing(std::vector<std::string> names) {
  // Names go in sorted, and each answer stands at the index of its host name, so the sort must
  // come before the call.
  std::sort(names.begin(), names.end());
  const std::vector<std::string> shortNames = AssignShortNames(names);
  std::map<std::string, std::string> out;
  for (size_t i = 0; i < names.size(); ++i) out[names[i]] = shortNames[i];
  return out;
}

TEST(ShortNames, WhatFitsShowsUpperCased) {
  const struct {
    std::string name;
    std::optional<std::string> shown;
  } cases[] = {
      {"plot.met", "PLOT.MET"},
      {"README", "README"},
      {"a1_$~!.x{}", "A1_$~!.X{}"},
      {"12345678.123", "12345678.123"},
      {pc::Utf8ToCp866("файл.тхт"), pc::Utf8ToCp866("ФАЙЛ.ТХТ")},
      {"123456789.txt", std::nullopt},  // base too long
      {"name.text", std::nullopt},      // extension too long
      {"a.b.c", std::nullopt},
      {"name.", std::nullopt},
      {".profile", std::nullopt},
      {"my file", std::nullopt},
      {"a+b", std::nullopt},
      {"", std::nullopt},
  };
  // An empty optional means that the name needs an alias.
  for (const auto& c : cases) EXPECT_EQ(dos::FitShortName(c.name), c.shown) << c.name;
}

TEST(ShortNames, ClashingNamesLeaveThePlainNameToOne) {
  // Spelt exactly so wins, else the first in sorted order.
  auto listing = Listing({"readme.txt", "README.TXT", "Readme.txt"});
  EXPECT_EQ(listing["README.TXT"], "README.TXT");
  EXPECT_NE(listing["readme.txt"], "README.TXT");
  EXPECT_NE(listing["Readme.txt"], "README.TXT");
  EXPECT_NE(listing["readme.txt"], listing["Readme.txt"]);
  listing = Listing({"readme.txt", "Readme.txt"});
  EXPECT_EQ(listing["Readme.txt"], "README.TXT");  // "R" sorts before "r"
}

TEST(ShortNames, AliasesOfLongAndUnrepresentableNames) {
  const auto listing = Listing({"A long file name.text", ".bashrc", "日本語.txt", "archive.tar.gz", "x.y."});
  // The prefix is compared only as far as the tilde, so the alias may cut it anywhere: for
  // "A_LONG_F", an alias with its tilde at index 6 has to begin "A_LONG". A tilde beyond the
  // prefix's end fails.
  auto shape = [](const std::string& alias, const std::string& prefix, const std::string& ext) {
    const size_t tilde = alias.find('~');
    ASSERT_NE(tilde, std::string::npos) << alias;
    EXPECT_EQ(alias.substr(0, tilde), prefix.substr(0, tilde)) << alias;
    const size_t dot = alias.find('.');
    EXPECT_EQ(dot == std::string::npos ? "" : alias.substr(dot + 1), ext) << alias;
    EXPECT_LE(dot == std::string::npos ? alias.size() : dot, 8u) << alias;
    EXPECT_TRUE(dos::FitShortName(alias)) << alias;
  };
  shape(listing.at("A long file name.text"), "A_LONG_F", "TEX");
  shape(listing.at(".bashrc"), "BASHRC", "");
  // One underscore for each character, not for each of its UTF-8 bytes: nine here would not match.
  shape(listing.at("日本語.txt"), "___", "TXT");
  // Only the last dot starts the extension; an earlier one becomes an underscore.
  shape(listing.at("archive.tar.gz"), "ARCHIVE_", "GZ");
  shape(listing.at("x.y."), "X_Y", "");
}

TEST(ShortNames, AliasesStayWhenOtherFilesComeAndGo) {
  const std::string name = "Lecture notes, part one.txt";
  const std::string alone = Listing({name}).at(name);
  EXPECT_EQ(Listing({name, "another long name.txt", "a.txt", "zzz long name.doc"}).at(name), alone);
  EXPECT_EQ(Listing({"Lecture notes, part two.txt", name}).at(name), alone);

  // A file that takes the alias as its own plain name moves the alias one step on, and only then.
  std::string plain = alone;
  // In lower case the alias is a different host name that still fits 8.3, and upper-casing it
  // gives the alias again.
  std::transform(plain.begin(), plain.end(), plain.begin(), ::tolower);
  const auto crowded = Listing({name, plain});
  EXPECT_EQ(crowded.at(plain), alone);
  EXPECT_NE(crowded.at(name), alone);
  // The start of the alias stays; the change comes after its third character.
  EXPECT_EQ(crowded.at(name).substr(0, 3), alone.substr(0, 3));
}

TEST(ShortNames, EveryEntryOfAFolderHasItsOwnName) {
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back("long file name number " + std::to_string(i) + ".dat");
  // This one fits as it is and already contains a tilde, among 300 names that need aliases.
  names.push_back("LONGFI~1.DAT");
  std::sort(names.begin(), names.end());
  std::vector<std::string> shortNames = AssignShortNames(names);
  // adjacent_find sees only neighbours, so equal names must be brought together first.
  std::sort(shortNames.begin(), shortNames.end());
  EXPECT_EQ(std::adjacent_find(shortNames.begin(), shortNames.end()), shortNames.end());
}

TEST(Wildcards, MasksMatchAsDosMatchesThem) {
  const struct {
    std::string mask, name;
    bool match;
  } cases[] = {
      {"*.*", "PLOT.MET", true},      {"*.*", "README", true},       {"*.*", "..", true},
      {"*", "README", true},          {"*", "PLOT.MET", false},      {"?.TXT", "A.TXT", true},
      {"?.TXT", "AB.TXT", false},     {"??.TXT", "A.TXT", true},     {"*.met", "PLOT.MET", true},
      {"p*.M?T", "PLOT.MAT", true},   {"P*.M?T", "QLOT.MET", false}, {"A*B.TXT", "AXYZ.TXT", true},
      {"LONGERTHAN8.TXT", "LONGERTH.TXT", true}, {".", ".", true},   {".", "..", false},
      {"*.", "README", true},         {"*.", "A.B", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dos::FcbMatch(dos::FcbPattern(c.mask), dos::FcbForm(c.name)), c.match) << c.mask << " " << c.name;
}

}  // namespace
