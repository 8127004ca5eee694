#include "tools/frameasm/records.h"

#include <string>
#include <vector>

#include "tools/frameasm/operands.h"

namespace frameasm {
namespace {

constexpr int kCharOpcode = 32000;          // 32000 + code draws one character
constexpr int16_t kFirstStopOpcode = -32000;  // from here up, a word that is no character ends the stream
constexpr int16_t kImagePathEnd = -32111;
constexpr int16_t kSprayPathEnd = -32222;
constexpr int kTrailingItemSize = 182;
constexpr int kTrailingTextMax = 256;
constexpr int kMaxGraphPoints = 400;
constexpr size_t kBranchName = 67;

using Tail = void (*)(Operands&, ByteWriter&);

enum class Family {
  Fixed,  // one opcode
  Char,   // 32000..32255
  Other,  // an opcode below -32000 that the table does not list: length word and bytes
  Stop,   // a word from -32000 up that is no character
};

struct Record {
  std::string_view name;
  int16_t opcode;
  // The operands of fixed width, in stream order: NAME (int16), NAME:real, NAME:byte,
  // NAME:long (int32), NAME:textN (a string of at most N characters), base (the 12 bytes of
  // an object's base fields: SCALE:real X Y SIZE).
  std::string_view fields;
  Tail tail = nullptr;  // what follows the fixed operands
  std::string_view tail_form = {};
  std::string_view options = {};
  bool length_word = false;  // an int16 after the opcode counts the record's bytes after it
  Continues continues = Continues::No;
  Family family = Family::Fixed;
};

// Items of a fields list.
template <typename F>
void ForEachField(std::string_view fields, F&& f) {
  // Items must be parted by exactly one blank, since a second one would yield an item with an
  // empty name. BORDER gives an empty type, while FILE:text80 gives FILE and text80. The last item
  // runs to the end of the list, and stepping past it ends the loop.
  size_t start = 0;
  while (start < fields.size()) {
    const size_t end = std::min(fields.find(' ', start), fields.size());
    const std::string_view item = fields.substr(start, end - start);
    const size_t colon = item.find(':');
    f(item.substr(0, colon), colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1));
    start = end + 1;
  }
}

// Texts are shown in quotes and base as its four operands, so "base FILE:text80" reads SCALE X Y
// SIZE "FILE".
std::string FormOf(std::string_view fields) {
  std::string form;
  ForEachField(fields, [&](std::string_view name, std::string_view type) {
    if (!form.empty()) form += ' ';
    if (name == "base")
      form += "SCALE X Y SIZE";
    else if (type.starts_with("text"))
      form += "\"" + std::string(name) + "\"";
    else
      form += name;
  });
  return form;
}

void WriteFields(Operands& in, ByteWriter& out, std::string_view fields) {
  ForEachField(fields, [&](std::string_view name, std::string_view type) {
    if (name == "base") {
      out.Real(in.Real("SCALE"));
      for (const char* n : {"X", "Y", "SIZE"}) out.I16(in.Int16(n));
    } else if (type.empty()) {
      out.I16(in.Int16(name));
    } else if (type == "real") {
      out.Real(in.Real(name));
    } else if (type == "byte") {
      out.U8(in.Byte(name));
    } else if (type == "long") {
      out.I32(in.Int32(name));
    } else {
      // A plain text type allows 255 characters; otherwise the digits after it are the limit, so
      // text80 allows 80. Every type not matched above lands here, so a new type needs its own
      // branch before this one.
      out.Str(in.String(name, type == "text" ? 255 : std::stoul(std::string(type.substr(4)))));
    }
  });
}

struct Point {
  int16_t x, y;
};

std::vector<Point> ReadPoints(Operands& in) {
  std::vector<Point> points;
  while (!in.AtEnd()) {
    const int16_t x = in.Int16("X");
    points.push_back({x, in.Int16("Y")});
  }
  return points;
}

// Points up to a terminating x; path_end may stand for neither coordinate where every word of
// the path is compared with it.
void WritePath(Operands& in, ByteWriter& out, int16_t path_end, bool y_compared) {
  for (const Point& p : ReadPoints(in)) {
    // Written as an x, the end value would cut the path short and leave the words after it outside
    // the path. A spray path may still hold -32222 as a y.
    if (p.x == path_end || (y_compared && p.y == path_end))
      in.Fail(std::to_string(path_end) + " ends the path; it cannot stand as a point");
    out.I16(p.x);
    out.I16(p.y);
  }
  out.I16(path_end);
}

void ImagePath(Operands& in, ByteWriter& out) { WritePath(in, out, kImagePathEnd, true); }
void SprayPath(Operands& in, ByteWriter& out) { WritePath(in, out, kSprayPathEnd, false); }

// A count= option wins over the real number and also skips the limit, so 401 points fail against a
// limit of 400 but pass with count=400. It changes the count word only, never the items written.
int16_t CountWord(const Operands& in, size_t count, size_t limit) {
  if (const auto stated = in.OptionInt16("count")) return *stated;
  if (count > limit) in.Fail(std::to_string(count) + " items are more than " + std::to_string(limit));
  return int16_t(count);
}

void PolygonPoints(Operands& in, ByteWriter& out) {
  const auto points = ReadPoints(in);
  out.I16(CountWord(in, points.size(), INT16_MAX));
  for (const Point& p : points) {
    out.I16(p.x);
    out.I16(p.y);
  }
}

// Bytes of a bitmap with one bit for each pair of n points. Pairs are numbered from 1 and bit 0
// stays unused, so the highest bit is n(n-1)/2 and the size is that number / 8 + 1. Four points
// have 6 pairs and take 1 byte; five have 10 and take 2.
size_t EdgeBytes(size_t n) { return n == 0 ? 1 : n * (n - 1) / 16 + 1; }

void PointGraph(Operands& in, ByteWriter& out) {
  std::vector<int16_t> coords;
  while (!in.AtEnd() && !in.NextIsWord("edges")) coords.push_back(in.Int16("X Y Z"));
  if (coords.size() % 3 != 0) in.Fail("a point needs three coordinates, X Y Z");
  const size_t n = coords.size() / 3;
  // Sized by the points really given, not by a count= option, so each edge accepted below has its
  // bit inside the bitmap.
  std::vector<uint8_t> edges(EdgeBytes(n));
  if (in.NextIsWord("edges")) {
    in.Skip();
    while (!in.AtEnd()) {
      const auto [i, j] = in.Edge("A-B", int(n));
      const size_t a = std::max(i, j), b = std::min(i, j);
      // Numbers the pairs by their larger point: 1-2 is 1, 1-3 is 2, 2-3 is 3. For 3-5, a is 5 and
      // b is 3, so k is 4*3/2 + 3 = 9, which sets 0x40 in byte 1. The order within a pair does not
      // matter, and a repeated edge sets the same bit again.
      const size_t k = (a - 1) * (a - 2) / 2 + b;
      edges[k / 8] |= uint8_t(0x80 >> (k % 8));
    }
  }
  // The bitmap precedes the coordinates in the stream but its edges come last on the line, so both
  // are collected before anything is written.
  out.I16(CountWord(in, n, kMaxGraphPoints));
  out.Raw(edges);
  for (int16_t c : coords) out.I16(c);
}

// No count is written for the entries; both records that use this tail carry a length word that
// covers them.
void BranchEntries(Operands& in, ByteWriter& out) {
  while (!in.AtEnd()) {
    out.U8(in.Byte("CODE"));
    out.Str(in.String("FRAME", kBranchName));
  }
}

void TableTail(Operands& in, ByteWriter& out) {
  const auto fields = in.ByteList("FIELD");
  out.I16(CountWord(in, fields.size(), INT16_MAX));
  out.Raw(fields);
  WriteFields(in, out, "FIRST:long LAST:long X Y");
}

// Items numbered 1..COUNT, each filled with its number; then the text, padded with zeros to the
// length its first byte gives (that byte + 10).
void TrailingBlock(Operands& in, ByteWriter& out) {
  const uint16_t items = in.Word("COUNT");
  std::vector<uint8_t> text = in.HexBytes("TEXT");
  // The count option replaces only the stored word; the loop below still writes COUNT items.
  out.U16(uint16_t(in.OptionWord("count").value_or(items)));
  // The fill is the low byte of the item number, so item 256 is filled with 0 and item 257 with 1.
  for (int i = 1; i <= items; ++i) out.Raw(std::vector<uint8_t>(kTrailingItemSize, uint8_t(i)));
  if (const auto stated = in.OptionInt16("length")) {
    out.I16(*stated);
  } else {
    // A first byte of 5 gives 15 bytes in all, and an empty text becomes 10 zeros. With a stated
    // length this branch is skipped, and the text goes out exactly as given, without padding or
    // checks.
    const size_t length = (text.empty() ? 0 : text[0]) + 10;
    if (length > kTrailingTextMax) in.Fail("a first text byte above 246 makes a text longer than 256 bytes");
    if (text.size() > length) in.Fail("the text is longer than its first byte + 10");
    text.resize(length);
    out.I16(int16_t(length));
  }
  out.Raw(text);
}

void OtherBytes(Operands& in, ByteWriter& out) { out.Raw(in.HexBytes("BYTE")); }

// The rows of the Char, Other and Stop families hold opcode 0 only as a filler, which ByOpcode
// does not match. Each of these families needs its row here, because ByOpcode relies on ByFamily
// finding one.
const Record kRecords[] = {
    {"char", 0, "X Y", nullptr, {}, {}, false, Continues::No, Family::Char},
    {"flood-fill", -32005, "X Y BORDER"},
    {"move-region", -32006, "X1 Y1 X2 Y2 X3 Y3"},
    {"move-image", -32007, "KIND X1 Y1 X2 Y2", ImagePath, "[X Y]..."},
    {"rotate-region", -32008, "X1 Y1 X2 Y2 X3 Y3 ANGLE:real"},
    {"colour", -32009, "COLOUR"},
    {"background", -32010, "COLOUR"},
    {"line-style", -32011, "INDEX THICKNESS"},
    {"fill-pattern", -32012, "INDEX"},
    {"text-height", -32013, "HEIGHT:real"},
    {"pause", -32014, "VALUE"},
    {"melody", -32016, "base FILE:text80"},
    {"plotter", -32020, "base", nullptr, {}, {}, false, Continues::Sheet},
    {"animate-figure", -32030,
     "INDEX TX TY TZ AX:real AY:real AZ:real SX:real SY:real SZ:real CX CY CZ STEPS"},
    {"sound", -32041, "base FILE:text80"},
    {"picture", -32042, "FILE:text80 X Y SCALE:real"},
    {"unused-43", -32043, "VALUE"},
    {"unused-44", -32044, "VALUE"},
    {"fill-quad", -32045, "X1 Y1 X2 Y2 X3 Y3 X4 Y4"},
    {"erase-quad", -32046, "X1 Y1 X2 Y2 X3 Y3 X4 Y4"},
    {"figure", -32100, "", PointGraph, "[X Y Z]... [edges A-B...]", "count"},
    {"window-run", -32200, "base X1 Y1 X2 Y2 COMMAND:text80"},
    {"frame-link", -32300, "X1 Y1 X2 Y2 FRAME:text80"},
    {"font", -32400, "FILE:text64"},
    {"trailing-block", -32401, "", TrailingBlock, "COUNT [TEXT]...", "count length"},
    {"delay", -32402, "MS"},
    {"polygon", -32403, "", PolygonPoints, "[X Y]...", "count"},
    {"run", -32404, "base COMMAND:text80"},
    {"spray", -32406, "DENSITY COLOUR SIZE", SprayPath, "[X Y]..."},
    {"text-file", -32408, "X1 Y1 X2 Y2 FILE:text"},
    {"picture-effect", -32409, "FILE:text80 X Y SCALE:real VARIANT EFFECT"},
    {"morph", -32410, "STEPS INDEX"},
    {"table", -32411, "FILE:text80", TableTail, "[FIELD...] FIRST LAST X Y", "count"},
    {"run-branch", -32412, "base COMMAND:text80", BranchEntries, "[CODE \"FRAME\"]...", "length", true},
    {"window-run-branch", -32413, "base COMMAND:text80 X1 Y1 X2 Y2", BranchEntries, "[CODE \"FRAME\"]...",
     "length", true},
    {"run-config", -32414, "base COMMAND:text80 RUNMODE:byte"},
    {"other", 0, "", OtherBytes, "[BYTE]...", "length", true, Continues::No, Family::Other},
    {"stop", 0, "", nullptr, {}, {}, false, Continues::No, Family::Stop},
};

const Record* ByName(std::string_view name) {
  for (const Record& r : kRecords)
    if (r.name == name) return &r;
  return nullptr;
}

const Record* ByFamily(Family family) {
  for (const Record& r : kRecords)
    if (r.family == family) return &r;
  return nullptr;
}

// Listed opcodes come first, then the ranges: 32065 is a character, -32001 is an unlisted opcode,
// and -32000, 0 and 32256 all end the stream. The result is never null.
const Record* ByOpcode(int16_t opcode) {
  for (const Record& r : kRecords)
    if (r.family == Family::Fixed && r.opcode == opcode) return &r;
  if (opcode >= kCharOpcode && opcode <= kCharOpcode + 255) return ByFamily(Family::Char);
  return ByFamily(opcode < kFirstStopOpcode ? Family::Other : Family::Stop);
}

std::string Form(const Record& r, std::string_view lead) {
  std::string form(lead);
  for (const std::string& part : {FormOf(r.fields), std::string(r.tail_form)})
    if (!part.empty()) form += " " + part;
  return form;
}

std::string_view FamilyLead(Family family) {
  switch (family) {
    case Family::Char:
      return " CODE";
    case Family::Other:
      return " OPCODE";
    case Family::Stop:
      return " [VALUE]";
    case Family::Fixed:
      break;
  }
  return {};
}

// The opcode of a record named with its family's lead operand.
int16_t LeadOpcode(const Record& r, Operands& in) {
  switch (r.family) {
    case Family::Fixed:
      return r.opcode;
    case Family::Char: {
      if (!in.NextIsText()) return int16_t(kCharOpcode + in.Byte("CODE"));
      const StreamString c = in.String("CODE", 1);
      if (c.chars.size() != 1) in.Fail("a character code is one character");
      // The cast keeps codes above 127 positive where char is signed, so the opcode stays within
      // 32000..32255. Both char 65 and char "A" give 32065.
      return int16_t(kCharOpcode + uint8_t(c.chars[0]));
    }
    case Family::Other: {
      const int16_t opcode = in.Int16("OPCODE");
      // Rows are compared by address. An opcode that has its own row is refused here, so "other
      // -32005" fails and flood-fill has to be used.
      if (ByOpcode(opcode) != &r) in.Fail(std::to_string(opcode) + " is no unlisted opcode below -32000");
      return opcode;
    }
    case Family::Stop: {
      const int16_t opcode = in.AtEnd() ? kFirstStopOpcode : in.Int16("VALUE");
      if (ByOpcode(opcode) != &r) in.Fail(std::to_string(opcode) + " does not end the stream");
      return opcode;
    }
  }
  return r.opcode;
}

}  // namespace

std::optional<Continues> WriteRecord(const SourceLine& line, ByteWriter& out) {
  const std::string_view name = line.tokens.at(0).text;
  const Record* r = nullptr;
  std::optional<int16_t> opcode;
  std::string lead;
  size_t first = 1;
  if (name == "op") {
    // Only the first two tokens are read at this point, because the form and the options of the
    // line are known only once the opcode has chosen the row. The minimum keeps a lone op within
    // the line.
    SourceLine head{line.number, {line.tokens.begin(), line.tokens.begin() + std::min<size_t>(2, line.tokens.size())}};
    opcode = Operands(head, 1, "op OPCODE [OPERANDS]...").Int16("OPCODE");
    r = ByOpcode(*opcode);
    lead = "op " + std::to_string(*opcode);
    first = 2;
  } else {
    r = ByName(name);
    if (!r) return std::nullopt;
    lead = std::string(r->name) + std::string(FamilyLead(r->family));
  }
  Operands in(line, first, Form(*r, lead), r->options);
  // The op form writes its opcode as read and bypasses the lead operand, so "op 32065 10 20" gives
  // the same bytes as "char 65 10 20".
  out.I16(opcode ? *opcode : LeadOpcode(*r, in));
  const size_t length_at = out.size();
  if (r->length_word) out.I16(0);
  WriteFields(in, out, r->fields);
  if (r->tail) r->tail(in, out);
  in.Finish();
  if (r->length_word) {
    // Neither the opcode nor the length word itself is counted: an other record with three bytes
    // stores 3. The length is known only after the tail has run, hence the placeholder patched
    // here. A stated length replaces it and lifts the limit.
    const size_t computed = out.size() - length_at - 2;
    const auto stated = in.OptionInt16("length");
    if (!stated && computed > size_t(INT16_MAX)) in.Fail("the record is longer than its length word can say");
    out.PatchI16(length_at, stated.value_or(int16_t(computed)));
  }
  return r->continues;
}

std::vector<std::string_view> RecordNames() {
  std::vector<std::string_view> names;
  for (const Record& r : kRecords) names.push_back(r.name);
  return names;
}

}  // namespace frameasm
