// frameasm: frame files, ".met" files and films for tests and the demo.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  frameasm FRAME.txt OUT                 assemble a frame file\n"
    "  frameasm --met SHEET.txt OUT.met       write a methodology file (a plotter sheet)\n"
    "  frameasm --film [--cut | --raw] [--last-bytes N] OUT.glb [NAME]...\n"
    "                                         write a film, one record a name\n"
    "A text of \"-\" is read from standard input. The text form: docs/frame-assembler.md.\n";

// Status 2 marks a wrong command line, 1 a failure to read, assemble or write.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

bool ReadText(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
    // Reaching the end of input is not an error, so only badbit is tested.
    return !std::cin.bad();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A buffered write may fail only when it is flushed, so the stream is closed before its state is
  // tested.
  out.close();
  if (out) return true;
  // Keeps a failing remove from throwing; the caller reports the write error.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return false;
}

int Finish(const std::string& out, const std::vector<uint8_t>& bytes) {
  if (WriteBytes(out, bytes)) return 0;
  std::cerr << "frameasm: cannot write " << out << "\n";
  return 1;
}

int AssembleFile(const std::string& in, const std::string& out, frameasm::FileKind kind) {
  std::string text;
  if (!ReadText(in, text)) {
    std::cerr << "frameasm: cannot read " << in << "\n";
    return 1;
  }
  try {
    // Assemble finishes before the output file is opened, so a text with errors leaves an existing
    // OUT untouched.
    return Finish(out, frameasm::Assemble(text, kind));
  } catch (const frameasm::Error& e) {
    std::cerr << "frameasm: " << in << ": " << e.what() << "\n";
    return 1;
  }
}

int FilmCommand(const std::vector<std::string>& args) {
  frameasm::FilmOptions options;
  size_t i = 0;
  // Options must stand before OUT; the first argument without a leading -- ends them, and later
  // ones are taken as names even if they begin with --.
  for (; i < args.size() && args[i].starts_with("--"); ++i) {
    // Of --cut and --raw the last one given wins.
    if (args[i] == "--cut") {
      options.long_names = frameasm::FilmOptions::LongNames::Cut;
    } else if (args[i] == "--raw") {
      options.long_names = frameasm::FilmOptions::LongNames::Raw;
    } else if (args[i] == "--last-bytes" && i + 1 < args.size()) {
      std::istringstream number(args[++i]);
      int n = 0;
      // The eof test refuses trailing characters, as in 12x; whether the number lies in 0..64 is
      // left to WriteFilm.
      if (!(number >> n) || !number.eof()) return Usage();
      options.last_record_bytes = n;
    } else {
      return Usage();
    }
  }
  if (i >= args.size()) return Usage();
  const std::string out = args[i];
  try {
    // Everything after OUT is a name; with no names and no --last-bytes the film is an empty file.
    return Finish(out, frameasm::WriteFilm({args.begin() + long(i) + 1, args.end()}, options));
  } catch (const frameasm::Error& e) {
    std::cerr << "frameasm: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--film") return FilmCommand({args.begin() + 1, args.end()});
  if (args.size() == 3 && args[0] == "--met") return AssembleFile(args[1], args[2], frameasm::FileKind::Methodology);
  // A lone - passes this test, so standard input works here, while an unknown -- option falls
  // through to the usage text.
  if (args.size() == 2 && !args[0].starts_with("--")) return AssembleFile(args[0], args[1], frameasm::FileKind::Frame);
  return Usage();
}
