// The text toolkit's file-name and string routines.

#include <gtest/gtest.h>

#include "platform/textkit/file_names.h"
#include "platform/textkit/strings.h"

namespace {

using namespace textkit;

// The directory loses its closing backslash unless that marks the root: C:\FILMS\F.GLB gives
// C:\FILMS, but C:\F.GLB gives C:\. The extension comes without its dot, so "FILM" and "FILM."
// both give an empty one.
TEST(FileNames, PartsOfNames) {
  struct Case {
    const char *path, *directory, *file, *name, *extension;
  };
  const Case cases[] = {
      {"C:\\FILMS\\F.GLB", "C:\\FILMS", "F.GLB", "F", "GLB"},
      {"C:\\F.GLB", "C:\\", "F.GLB", "F", "GLB"},
      {"C:F.GLB", "C:", "F.GLB", "F", "GLB"},
      {"\\F.GLB", "\\", "F.GLB", "F", "GLB"},
      {"F.GLB", "", "F.GLB", "F", "GLB"},
      {"C:\\DIR.X\\FILM", "C:\\DIR.X", "FILM", "FILM", ""},
      {"FILM.", "", "FILM.", "FILM", ""},
      {"C:\\FILMS\\", "C:\\FILMS", "", "", ""},
      {"", "", "", "", ""},
      // Host names are not cut to DOS's capacities.
      {"C:\\A LONG FOLDER NAME\\picture-number-one.pcx", "C:\\A LONG FOLDER NAME", "picture-number-one.pcx",
       "picture-number-one", "pcx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JustPathname(c.path), c.directory) << c.path;
    EXPECT_EQ(JustFilename(c.path), c.file) << c.path;
    EXPECT_EQ(JustName(c.path), c.name) << c.path;
    EXPECT_EQ(JustExtension(c.path), c.extension) << c.path;
  }
}

// A closing dot counts as an extension, though an empty one: DefaultExtension keeps "FILM." and
// ForceExtension replaces it. Only the last dot after the last backslash matters, so F.A.B becomes
// F.A.glb.
TEST(FileNames, Extensions) {
  struct Case {
    const char *path, *defaulted, *forced;
  };
  const Case cases[] = {
      {"FILM", "FILM.glb", "FILM.glb"},
      {"FILM.DAT", "FILM.DAT", "FILM.glb"},
      {"FILM.", "FILM.", "FILM.glb"},
      {"C:\\MY.DIR\\FILM", "C:\\MY.DIR\\FILM.glb", "C:\\MY.DIR\\FILM.glb"},  // a dot in a directory
      {"C:\\MY.DIR\\F.A.B", "C:\\MY.DIR\\F.A.B", "C:\\MY.DIR\\F.A.glb"},
      {"-t100", "-t100.glb", "-t100.glb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultExtension(c.path, "glb"), c.defaulted) << c.path;
    EXPECT_EQ(ForceExtension(c.path, "glb"), c.forced) << c.path;
    // A path has an extension exactly when DefaultExtension leaves it unchanged, so the table
    // needs no column for this. The std::string makes it a comparison of texts, not of pointers.
    EXPECT_EQ(HasExtension(c.path), std::string(c.path) == c.defaulted) << c.path;
  }
}

TEST(FileNames, TrailingBackslash) {
  EXPECT_EQ(AddBackSlash("C:\\FILMS"), "C:\\FILMS\\");
  EXPECT_EQ(AddBackSlash("C:\\FILMS\\"), "C:\\FILMS\\");
  EXPECT_EQ(AddBackSlash("C:\\"), "C:\\");
  // A backslash here would turn the current directory into the root, and the same holds for the
  // empty path.
  EXPECT_EQ(AddBackSlash("C:"), "C:");  // the drive's current directory
  EXPECT_EQ(AddBackSlash(""), "");      // the current directory
}

TEST(Strings, UpperCaseByTheCapitalTableOfCodePage437) {
  EXPECT_EQ(StUpcase("diff xyz 09"), "DIFF XYZ 09");
  struct Case {
    uint8_t in, out;
  };
  // Some accented letters fall back to a plain capital, as 0x83 to 'A' and 0x98 to 'Y'. Codes
  // without a capital, such as 0x9B, come back unchanged.
  const Case cases[] = {{0x80, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x83, 'A'},  {0x84, 0x8E}, {0x87, 0x80},
                        {0x8E, 0x8E}, {0x91, 0x92}, {0x94, 0x99}, {0x98, 'Y'},  {0x9B, 0x9B}, {0xA0, 'A'},
                        {0xA4, 0xA5}, {0xA7, 0xA7}, {0xA8, 0xA8}, {0xE0, 0xE0}, {'A', 'A'},   {'{', '{'}};
  for (const Case& c : cases) EXPECT_EQ(UpcaseChar(c.in), c.out) << std::hex << int(c.in);
}

TEST(Strings, LowerCaseLeavesAllButLatinCapitals) {
  EXPECT_EQ(StLocase("ABC.Txt"), "abc.txt");
  EXPECT_EQ(StLocase("\x80\x8F\x90"), "\x80\x8F\x90");  // Cyrillic names stay as DOS lists them
}

TEST(Strings, Comparisons) {
  EXPECT_EQ(CompString("A", "B"), -1);
  EXPECT_EQ(CompString("B", "A"), 1);
  EXPECT_EQ(CompString("AB", "A"), 1);
  EXPECT_EQ(CompString("", ""), 0);
  EXPECT_EQ(CompString("z", "\x80"), -1);  // Cyrillic after Latin
  EXPECT_EQ(CompUCString("abc", "ABD"), -1);
  // The case folding here differs from UpcaseChar, which leaves 0xE0 as it is. Small letters 0xAF
  // and 0xA8 lie 0x20 above their capitals, 0xE0 and 0xE2 lie 0x50 above, and 0xF1 is one above
  // 0xF0.
  EXPECT_EQ(CompUCString("\xAF\xE0\xA8\xA2\xA5\xE2", "\x8F\x90\x88\x82\x85\x92"), 0);  // привет, ПРИВЕТ
  EXPECT_EQ(CompUCString("\xF1", "\xF0"), 0);                                          // ё, Ё
}

TEST(Strings, NumbersAndPadding) {
  EXPECT_EQ(Long2Str(0), "0");
  // Written as a subtraction because 2147483648 does not fit a 32-bit int. The value has no
  // positive counterpart in 32 bits either, so it cannot be converted by negating it first.
  EXPECT_EQ(Long2Str(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(LeftPad(Long2Str(42), 5), "   42");
  // Padding never shortens a text that is already too long.
  EXPECT_EQ(LeftPad("123456", 3), "123456");
  EXPECT_EQ(Pad("ab", 4), "ab  ");
  EXPECT_EQ(Pad("", 0), "");
}

}  // namespace
