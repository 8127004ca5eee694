/*
 * Builds small sample files in memory and puts them in the fuzz folder under fixed names; the
 * fonts alone are copied, from the TAVOLIN_FONTS folder. The table is encoded once and gives two
 * files, its records and its memos.
 */
#include "tests/fuzz/show_fixtures.h"

#include <filesystem>

#include "platform/pc/cp866.h"
#include "platform/rtl/real48.h"
#include "tests/fuzz/fuzz_folder.h"
#include "tools/dbfwrite/dbf_writer.h"
#include "tools/pcx/pcx_writer.h"

namespace fuzz {
namespace {

std::string RealBytes(double value) {
  const rtl::Real48 r = rtl::ToReal48(value);
  return std::string(r.bytes.begin(), r.bytes.end());
}

// Cells of 6 x 5 pixels in diagonal bands: pixel (13, 11) gets 13/6 + 11/5 = 4. At 48 x 30 the sum
// stays within 0..12.
std::vector<uint8_t> SmallPicture() {
  pcx::Image image;
  image.width = 48;
  image.height = 30;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(uint8_t((x / 6 + y / 5) % 16));
  image.palette = pcx::StandardPalette();
  return pcx::EncodePcx(image, pcx::Format::kPlanes4);
}

dbfwrite::Table SmallTable() {
  dbfwrite::Table t;
  t.fields = {{"NAME", 'C', 8}, {"NUM", 'N', 5}, {"OK", 'L'}, {"DAY", 'D'}, {"NOTE", 'M'}};
  t.records = {{{"Anna", "12", "T", "19950102", "a memo"}},
               {{"Boris", "-3", " ", "20011231", ""}, true},
               {{pc::Utf8ToCp866("Вера"), "7", "F", "19990101", "another"}}};
  return t;
}

}  // namespace

std::string SmallMelody() {
  // The braces make a list of 16 single bytes, so the 0 among them is kept. One more byte and two
  // six-byte reals bring the melody to 29 bytes.
  return std::string{2, char(160), 3, 3, 1, 4, 1, 1, 1, 8, 5, 2, 1, 2, 0, 1} + "\x04" + RealBytes(440) + RealBytes(30);
}

void PutShowFixtures() {
  for (const auto& font : std::filesystem::directory_iterator(TAVOLIN_FONTS))
    if (font.path().extension() == ".chr")
      std::filesystem::copy_file(font.path(), Folder::Path() / font.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  Folder::Put("P.PCX", SmallPicture());
  const dbfwrite::Files table = dbfwrite::Encode(SmallTable());
  Folder::Put("T.DBF", table.table);
  Folder::Put(dbfwrite::MemoName("T.DBF"), table.memo);
  Folder::Put("T.TXT", pc::Utf8ToCp866("Строка текста\r\nВторая строка\r\n\tтабуляция\r\n"));
  Folder::Put("M.MEL", SmallMelody());
}

}  // namespace fuzz
