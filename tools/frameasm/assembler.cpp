/*
 * Turns the text form into file bytes, one line at a time and in one pass. Assemble cuts the text
 * into numbered lines and hands each to an Assembler, which offers it first to an open sheet, then
 * to the header fields, the raw items and the frame records. A frame's header is held back so that
 * its fields can still change, and goes out just before the first line that produces bytes. A
 * sheet likewise collects its lines apart and is appended to the output when it closes. Errors are
 * thrown with the line number, so a failed run yields no bytes.
 */
#include "tools/frameasm/assembler.h"

#include <array>
#include <optional>
#include <string>

#include "tools/frameasm/byte_writer.h"
#include "tools/frameasm/operands.h"
#include "tools/frameasm/records.h"
#include "tools/frameasm/sheet.h"
#include "tools/frameasm/stroked_text.h"

namespace frameasm {
namespace {

// The member order of Write is the file layout: 2 + 2 + 2 + 6 + 2 + 6 + 10 = 30 bytes. The initial
// values are what a frame gets for fields its text does not set.
struct FrameHeader {
  int16_t version = 4;
  int16_t origin_x = 0, origin_y = 0;
  rtl::Real48 scale = rtl::ToReal48(1.0);
  int16_t oblique_angle = 30;
  rtl::Real48 oblique_factor = rtl::ToReal48(0.3);
  std::array<uint8_t, 10> reserved{};

  void Write(ByteWriter& out) const {
    out.I16(version);
    out.I16(origin_x);
    out.I16(origin_y);
    out.Real(scale);
    out.I16(oblique_angle);
    out.Real(oblique_factor);
    out.Raw({reserved.begin(), reserved.end()});
  }
};

class Assembler {
 public:
  Assembler(FileKind kind, const AssembleOptions& options)
      : kind_(kind), header_pending_(kind == FileKind::Frame), text_(options.font_folders) {}

  // Blank lines are skipped even inside a sheet. The line that Take refuses closes the sheet and
  // is used up by that: it is not tried as a header field or record.
  void Line(const SourceLine& line) {
    if (line.tokens.empty()) return;
    const Token& first = line.tokens[0];
    if (first.kind != Token::Kind::Word) throw Error(line.number, "a line begins with a record name");
    if (sheet_) {
      if (!sheet_->Take(line)) {
        sheet_->Write(out_);
        sheet_.reset();
      }
    } else if (!HeaderField(line) && !RawItem(line)) {
      Record(line);
    }
  }

  // A frame text without any record still gives the 30 header bytes, unless it says no-header.
  std::vector<uint8_t> Finish(int last_line) {
    if (sheet_) throw Error(last_line, "the sheet opened on line " + std::to_string(sheet_->opened()) + " has no end");
    WriteHeaderIfPending();
    return out_.bytes();
  }

 private:
  // Returns false only for a name that is no header field, so that the caller can try the next
  // group. A field may be repeated while the header is pending; the last value counts.
  bool HeaderField(const SourceLine& line) {
    const std::string_view name = line.tokens[0].text;
    const auto form = [&](const char* rest) { return std::string(name) + (*rest ? " " : "") + rest; };
    std::optional<Operands> in;
    if (name == "version") {
      in.emplace(line, 1, form("N"));
      header_.version = in->Int16("N");
    } else if (name == "origin") {
      in.emplace(line, 1, form("X Y"));
      header_.origin_x = in->Int16("X");
      header_.origin_y = in->Int16("Y");
    } else if (name == "scale") {
      in.emplace(line, 1, form("SCALE"));
      header_.scale = in->Real("SCALE");
    } else if (name == "oblique-angle") {
      in.emplace(line, 1, form("DEGREES"));
      header_.oblique_angle = in->Int16("DEGREES");
    } else if (name == "oblique-factor") {
      in.emplace(line, 1, form("FACTOR"));
      header_.oblique_factor = in->Real("FACTOR");
    } else if (name == "reserved") {
      in.emplace(line, 1, form("[BYTE]..."));
      const auto bytes = in->HexBytes("BYTE");
      if (bytes.size() > header_.reserved.size()) in->Fail("the header reserves 10 bytes");
      // Cleared first, so a shorter second line leaves nothing of an earlier one: three bytes
      // given means seven zeros after them.
      header_.reserved = {};
      std::copy(bytes.begin(), bytes.end(), header_.reserved.begin());
    } else if (name == "no-header") {
      in.emplace(line, 1, "no-header");
    } else {
      return false;
    }
    in->Finish();
    if (kind_ != FileKind::Frame) throw Error(line.number, "a .met file has no header");
    if (!header_pending_) throw Error(line.number, "the header is written already: its fields come first");
    // Nothing is written, yet the header phase is over: any header field after this fails the
    // pending check above.
    if (name == "no-header") header_pending_ = false;
    return true;
  }

  bool RawItem(const SourceLine& line) {
    const std::string_view name = line.tokens[0].text;
    if (name == "word") {
      Operands in(line, 1, "word [VALUE]...");
      WriteHeaderIfPending();
      while (!in.AtEnd()) out_.I16(in.Int16("VALUE"));
    } else if (name == "bytes") {
      Operands in(line, 1, "bytes [BYTE]...");
      WriteHeaderIfPending();
      out_.Raw(in.HexBytes("BYTE"));
    } else if (name == "real") {
      Operands in(line, 1, "real [VALUE]...");
      WriteHeaderIfPending();
      while (!in.AtEnd()) out_.Real(in.Real("VALUE"));
    } else if (name == "string") {
      Operands in(line, 1, "string \"TEXT\"");
      WriteHeaderIfPending();
      out_.Str(in.String("TEXT", 255));
      in.Finish();
    } else if (name == "cut") {
      Operands in(line, 1, "cut N");
      const uint16_t n = in.Word("N");
      in.Finish();
      // The header must be out before the size is compared, since it counts as written: "cut 10"
      // as the first line of a frame leaves 20 bytes, and "cut 31" fails.
      WriteHeaderIfPending();
      if (n > out_.size()) in.Fail("only " + std::to_string(out_.size()) + " bytes are written so far");
      out_.Cut(n);
    } else if (name == "sheet") {
      Operands(line, 1, "sheet").Finish();
      WriteHeaderIfPending();
      sheet_.emplace(line.number);
    } else {
      return false;
    }
    return true;
  }

  void Record(const SourceLine& line) {
    if (kind_ != FileKind::Frame) {
      throw Error(line.number, "'" + line.tokens[0].text + "' has no place in a .met file (sheet ... end, raw items)");
    }
    WriteHeaderIfPending();
    const std::string_view name = line.tokens[0].text;
    if (name == "text") {
      Operands in(line, 1, "text \"STRING\" X Y");
      return text_.Write(in, out_);
    }
    const auto continues = WriteRecord(line, out_);
    if (!continues) throw Error(line.number, "unknown record name '" + line.tokens[0].text + "'");
    // Such a record is followed by sheet lines, so the sheet opens here without a sheet line of
    // its own.
    if (*continues == Continues::Sheet) sheet_.emplace(line.number);
    // What a later text line draws with; the record itself checked the operands.
    if (name == "font") text_.SetFont(Operands(line, 1, "font").String("FILE", 255).chars);
    if (name == "text-height") text_.SetHeight(rtl::ToDouble(Operands(line, 1, "text-height").Real("HEIGHT")));
  }

  // Every path that adds to or cuts the output calls this first; repeated calls do nothing, and
  // for a .met file the flag is false from the start.
  void WriteHeaderIfPending() {
    if (!header_pending_) return;
    header_.Write(out_);
    header_pending_ = false;
  }

  FileKind kind_;
  bool header_pending_;
  FrameHeader header_;
  ByteWriter out_;
  // Holds a value exactly while a sheet is open.
  std::optional<SheetText> sheet_;
  StrokedText text_;
};

}  // namespace

std::vector<uint8_t> Assemble(std::string_view text, FileKind kind, const AssembleOptions& options) {
  Assembler assembler(kind, options);
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    assembler.Line(SplitLine(text.substr(start, end - start), ++number));
    start = end + 1;
  }
  return assembler.Finish(number);
}

}  // namespace frameasm
