#include "tools/frameasm/film.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/frameasm/hex.h"
#include "tools/frameasm/tokens.h"

namespace {

using frameasm::FilmOptions;
using frameasm::WriteFilm;

std::vector<uint8_t> Record(const std::vector<uint8_t>& film, size_t i) {
  return {film.begin() + long(i) * 65, film.begin() + long(i + 1) * 65};
}

std::vector<uint8_t> Padded(std::vector<uint8_t> head) {
  head.resize(65, 0);
  return head;
}

TEST(Film, RecordsOfSixtyFiveBytes) {
  const auto film = WriteFilm({"A.FRM", "", "КАДР.FRM"});
  ASSERT_EQ(film.size(), 3u * 65);
  EXPECT_EQ(Record(film, 0), Padded(Hex("05 41 2e 46 52 4d")));
  EXPECT_EQ(Record(film, 1), Padded({}));
  EXPECT_EQ(Record(film, 2), Padded(Hex("08 8a 80 84 90 2e 46 52 4d")));
  EXPECT_TRUE(WriteFilm({}).empty());
}

TEST(Film, LongNames) {
  const std::string name64(64, 'a'), name70(70, 'b');
  EXPECT_EQ(WriteFilm({name64})[0], 64);
  EXPECT_THROW(WriteFilm({name70}), frameasm::Error);

  const auto cut = WriteFilm({name70}, {FilmOptions::LongNames::Cut, {}});
  ASSERT_EQ(cut.size(), 65u);
  EXPECT_EQ(cut[0], 64);
  EXPECT_EQ(cut[64], 'b');

  const auto raw = WriteFilm({name70, "X"}, {FilmOptions::LongNames::Raw, {}});
  ASSERT_EQ(raw.size(), 130u);
  EXPECT_EQ(raw[0], 70);
  EXPECT_EQ(std::string(raw.begin() + 1, raw.begin() + 65), std::string(64, 'b'));
  EXPECT_EQ(Record(raw, 1), Padded(Hex("01 58")));
}

TEST(Film, PartialLastRecord) {
  const auto film = WriteFilm({"A", "B"}, {FilmOptions::LongNames::Refuse, 10});
  ASSERT_EQ(film.size(), 65u + 10);
  EXPECT_EQ(film[65], 1);
  EXPECT_EQ(film[66], 'B');
  EXPECT_EQ(WriteFilm({"A"}, {FilmOptions::LongNames::Refuse, 0}).size(), 0u);
  EXPECT_THROW(WriteFilm({"A"}, {FilmOptions::LongNames::Refuse, 65}), frameasm::Error);
  EXPECT_THROW(WriteFilm({}, {FilmOptions::LongNames::Refuse, 3}), frameasm::Error);
}

TEST(Film, NamesWithoutCp866FormAreRefused) {
  try {
    WriteFilm({"A.FRM", "Ä€.FRM"});
    FAIL();
  } catch (const frameasm::Error& e) {
    EXPECT_NE(std::string(e.what()).find("name 2"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("no CP866 code"), std::string::npos) << e.what();
  }
}

}  // namespace
