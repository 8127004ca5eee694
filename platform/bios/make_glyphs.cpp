// Build tool: makes the CP866 glyph tables of the character generator from Debian's console fonts
// (PSF1, gzip-compressed, with a Unicode table). Every CP866 code is turned into a Unicode code
// point and looked up in the font's table; 01h..1Fh and 7Fh are the pictographs of the PC's
// character set. The mixed single/double box pieces are drawn from the font's own plain lines
// (some fonts lack them, others draw them thinner than their plain lines). A code other than 00h,
// 20h and FFh without a glyph fails the build.
//
//   make_glyphs FONT8.psf.gz FONT14.psf.gz OUTPUT.cpp

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/pc/cp866.h"

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr size_t kMaxFontBytes = 1 << 20;

std::vector<uint8_t> ReadGzip(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) throw Failure("cannot open " + path);
  std::vector<uint8_t> data;
  std::array<uint8_t, 8192> chunk;
  for (;;) {
    const int n = gzread(f, chunk.data(), unsigned(chunk.size()));
    if (n < 0) {
      gzclose(f);
      throw Failure("cannot read " + path);
    }
    if (n == 0) break;
    data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    if (data.size() > kMaxFontBytes) {
      gzclose(f);
      throw Failure(path + " is too large for a console font");
    }
  }
  gzclose(f);
  return data;
}

struct Font {
  std::string name;
  int height = 0;
  std::vector<uint8_t> bitmaps;                // glyph count x height bytes
  std::unordered_map<char32_t, size_t> glyph;  // code point -> first glyph that draws it

  std::optional<std::vector<uint8_t>> Find(char32_t u) const {
    const auto it = glyph.find(u);
    if (it == glyph.end()) return std::nullopt;
    const auto first = bitmaps.begin() + ptrdiff_t(it->second * height);
    return std::vector<uint8_t>(first, first + height);
  }
};

// PSF1: magic 36h 04h, mode (bit 0: 512 glyphs, bit 1: Unicode table, bit 2: table with
// sequences), glyph height; the bitmaps; then per glyph little-endian code points up to FFFFh,
// with FFFEh starting the sequences of combined characters (skipped here).
Font ParsePsf1(const std::string& path, int wantHeight) {
  const std::vector<uint8_t> d = ReadGzip(path);
  if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) throw Failure(path + " is not a PSF1 font");
  const uint8_t mode = d[2];
  Font font;
  font.name = path;
  font.height = d[3];
  if (font.height != wantHeight)
    throw Failure(path + ": glyphs are " + std::to_string(font.height) + " rows high, not " +
                  std::to_string(wantHeight));
  if (!(mode & 0x06)) throw Failure(path + " has no Unicode table");
  const size_t count = (mode & 0x01) ? 512 : 256;
  const size_t tableAt = 4 + count * size_t(font.height);
  if (d.size() < tableAt) throw Failure(path + " is cut short");
  font.bitmaps.assign(d.begin() + 4, d.begin() + ptrdiff_t(tableAt));
  size_t g = 0;
  bool inSequences = false;
  for (size_t i = tableAt; i + 1 < d.size() && g < count; i += 2) {
    const char32_t u = char32_t(d[i] | (d[i + 1] << 8));
    if (u == 0xFFFF) {
      ++g;
      inSequences = false;
    } else if (u == 0xFFFE) {
      inSequences = true;
    } else if (!inSequences) {
      font.glyph.emplace(u, g);
    }
  }
  return font;
}

// The pictographs the PC's character set shows for 01h..1Fh. ► and ◄ are looked up as the
// black pointing triangles U+25B6 and U+25C0, which is where these fonts draw them.
constexpr std::array<char32_t, 32> kPictographs = {
    0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25B6, 0x25C0, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

char32_t CodePointOf(uint8_t c) {
  if (c < 0x20) return kPictographs[c];
  if (c == 0x7F) return 0x2302;  // ⌂
  return pc::Cp866ToUnicode(c);
}

bool MayBeBlank(uint8_t c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

// Line positions of the font's box pieces, for drawing the pieces it lacks.
struct BoxLines {
  uint8_t single;      // columns of │
  uint8_t doubleLeft;  // columns of the left line of ║
  uint8_t doubleRight;
  int row;             // row of ─
  int upperRow;        // rows of ═
  int lowerRow;
};

// Columns from the left edge up to the rightmost column of m, and from the leftmost column of m
// to the right edge (the most significant bit is the leftmost column).
uint8_t LeftTo(uint8_t m) { return uint8_t(~((m & -m) - 1)); }
uint8_t RightFrom(uint8_t m) {
  uint8_t high = 0x80;
  while (high && !(high & m)) high >>= 1;
  return uint8_t((high << 1) - 1);
}

std::vector<int> SetRows(const std::vector<uint8_t>& g) {
  std::vector<int> rows;
  for (size_t r = 0; r < g.size(); ++r)
    if (g[r]) rows.push_back(int(r));
  return rows;
}

BoxLines MeasureBoxLines(const Font& font) {
  const auto single = font.Find(0x2502), twin = font.Find(0x2551);
  const auto across = font.Find(0x2500), twinAcross = font.Find(0x2550);
  if (!single || !twin || !across || !twinAcross)
    throw Failure(font.name + " lacks the plain box lines to draw the mixed ones from");
  BoxLines b{};
  b.single = (*single)[0];
  const uint8_t twinCols = (*twin)[0];
  b.doubleLeft = b.doubleRight = 0;
  // Split ║ into its two lines at the first gap.
  uint8_t bit = 0x80;
  while (bit && !(twinCols & bit)) bit >>= 1;
  while (bit && (twinCols & bit)) {
    b.doubleLeft |= bit;
    bit >>= 1;
  }
  b.doubleRight = twinCols & ~b.doubleLeft;
  const std::vector<int> row = SetRows(*across), rows = SetRows(*twinAcross);
  if (!b.single || !b.doubleRight || row.size() != 1 || rows.size() != 2)
    throw Failure(font.name + ": its box lines are not plain single and double lines");
  b.row = row[0];
  b.upperRow = rows[0];
  b.lowerRow = rows[1];
  return b;
}

// The mixed single/double box pieces (one direction single, the other double), by their arms:
// up, down, left, right; 0 none, 1 single, 2 double.
struct MixedBox {
  uint8_t code, up, down, left, right;
};
constexpr MixedBox kMixedBoxes[] = {
    {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0}, {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0},
    {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0}, {0xC6, 1, 1, 0, 2}, {0xC7, 2, 2, 0, 1},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2},
};

// Draws a mixed box piece from the font's plain lines, so that it joins them exactly. Some fonts
// lack these pieces, others draw them with thinner lines than their plain ones.
std::vector<uint8_t> DrawMixedBox(const MixedBox& a, const BoxLines& b, int height) {
  std::vector<uint8_t> g(size_t(height), 0);
  auto rows = [&](int from, int to, uint8_t bits) {
    for (int r = from; r < to; ++r) g[size_t(r)] |= bits;
  };
  const bool across = a.left && a.right, upright = a.up && a.down;
  if (a.up == 2 || a.down == 2) {  // double upright, single across
    const uint8_t twin = b.doubleLeft | b.doubleRight;
    if (a.up) rows(0, b.row, twin);
    if (a.down) rows(b.row + 1, height, twin);
    // A single arm ends at the near double line when the upright passes, else at the far one.
    if (across)
      g[size_t(b.row)] = 0xFF;
    else if (upright)
      g[size_t(b.row)] = twin | (a.left ? LeftTo(b.doubleLeft) : RightFrom(b.doubleRight));
    else
      g[size_t(b.row)] = a.left ? LeftTo(b.doubleRight) : RightFrom(b.doubleLeft);
  } else {  // single upright, double across
    // A single arm that ends at a double line running across ends at the near one of its two.
    const bool stopsAtNearLine = across && !upright;
    if (a.up) rows(0, stopsAtNearLine ? b.upperRow : b.lowerRow, b.single);
    if (a.down) rows((stopsAtNearLine ? b.lowerRow : b.upperRow) + 1, height, b.single);
    const uint8_t bits = across ? 0xFF : a.left ? LeftTo(b.single) : RightFrom(b.single);
    g[size_t(b.upperRow)] |= bits;
    g[size_t(b.lowerRow)] |= bits;
  }
  return g;
}

const MixedBox* FindMixedBox(uint8_t c) {
  for (const MixedBox& box : kMixedBoxes)
    if (box.code == c) return &box;
  return nullptr;
}

std::vector<std::vector<uint8_t>> MakeTable(const Font& font) {
  std::vector<std::vector<uint8_t>> table(256, std::vector<uint8_t>(size_t(font.height), 0));
  const BoxLines lines = MeasureBoxLines(font);
  std::string missing;
  for (int c = 1; c < 256; ++c) {
    if (const MixedBox* box = FindMixedBox(uint8_t(c))) {
      table[size_t(c)] = DrawMixedBox(*box, lines, font.height);
    } else if (auto g = font.Find(CodePointOf(uint8_t(c)))) {
      table[size_t(c)] = *g;
    } else if (!MayBeBlank(uint8_t(c))) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " %02Xh", c);
      missing += hex;
    }
  }
  if (!missing.empty()) throw Failure(font.name + " has no glyph for the CP866 codes" + missing);
  return table;
}

void WriteTable(std::ofstream& out, const char* name, const std::vector<std::vector<uint8_t>>& t) {
  const size_t height = t[0].size();
  out << "constexpr uint8_t " << name << "[256][" << height << "] = {\n";
  for (size_t c = 0; c < t.size(); ++c) {
    out << "    {";
    for (size_t r = 0; r < height; ++r) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", t[c][r]);
      out << (r ? ", " : "") << hex;
    }
    out << "},\n";
  }
  out << "};\n\n";
}

void WriteSource(const std::string& path, const Font& font8, const Font& font14) {
  const auto table8 = MakeTable(font8);
  const auto table14 = MakeTable(font14);
  std::ofstream out(path, std::ios::trunc);
  out << "// Made at build time by make_glyphs from " << font8.name << " and " << font14.name
      << ".\n#include \"platform/bios/glyphs.h\"\n\nnamespace bios {\nnamespace {\n\n";
  WriteTable(out, "k8x8", table8);
  WriteTable(out, "k8x14", table14);
  out << "}  // namespace\n\n"
         "const uint8_t* Glyph8x8(uint8_t c) { return k8x8[c]; }\n"
         "const uint8_t* Glyph8x14(uint8_t c) { return k8x14[c]; }\n\n"
         "}  // namespace bios\n";
  out.close();
  if (!out) {
    std::remove(path.c_str());
    throw Failure("cannot write " + path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_glyphs FONT8.psf.gz FONT14.psf.gz OUTPUT.cpp\n");
    return 2;
  }
  try {
    WriteSource(argv[3], ParsePsf1(argv[1], 8), ParsePsf1(argv[2], 14));
  } catch (const Failure& e) {
    std::fprintf(stderr, "make_glyphs: %s\n", e.what());
    return 1;
  }
  return 0;
}
