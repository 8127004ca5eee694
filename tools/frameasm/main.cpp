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
    "  frameasm [--fonts DIR]... FRAME.txt OUT\n"
    "                                         assemble a frame file; its text lines take their\n"
    "                                         font from OUT's folder, then from each DIR\n"
    "  frameasm --met SHEET.txt OUT.met       write a methodology file (a plotter sheet)\n"
    "  frameasm --film [--cut | --raw] [--last-bytes N] OUT.glb [NAME]...\n"
    "                                         write a film, one record a name\n"
    "A text of \"-\" is read from standard input. The text form: docs/frame-assembler.md.\n";

// Exit status 2 marks a wrong command line; failures to read, assemble or write give 1.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

// Replaces text with the whole input. The file is opened in binary mode, so its line ends arrive
// unchanged.
bool ReadText(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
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
  // Closing flushes the buffer, so a full disk may show only now; the stream must be tested after
  // this, not before.
  out.close();
  if (out) return true;
  std::error_code ignored;
  // Keeps a half-written file from being taken for a good one. The error_code overload does not
  // throw when removal fails, and the caller reports the write failure either way.
  std::filesystem::remove(path, ignored);
  return false;
}

int Finish(const std::string& out, const std::vector<uint8_t>& bytes) {
  if (WriteBytes(out, bytes)) return 0;
  std::cerr << "frameasm: cannot write " << out << "\n";
  return 1;
}

int AssembleFile(const std::string& in, const std::string& out, frameasm::FileKind kind,
                 frameasm::AssembleOptions options = {}) {
  std::string text;
  if (!ReadText(in, text)) {
    std::cerr << "frameasm: cannot read " << in << "\n";
    return 1;
  }
  try {
    // Assemble runs before Finish opens the output, so a text with errors leaves an existing
    // output file untouched.
    return Finish(out, frameasm::Assemble(text, kind, options));
  } catch (const frameasm::Error& e) {
    std::cerr << "frameasm: " << in << ": " << e.what() << "\n";
    return 1;
  }
}

// Options end at the first argument without "--"; that is the output, and everything after it is a
// name, even one that starts with "--". Of --cut and --raw the last one given counts.
int FilmCommand(const std::vector<std::string>& args) {
  frameasm::FilmOptions options;
  size_t i = 0;
  for (; i < args.size() && args[i].starts_with("--"); ++i) {
    if (args[i] == "--cut") {
      options.long_names = frameasm::FilmOptions::LongNames::Cut;
    } else if (args[i] == "--raw") {
      options.long_names = frameasm::FilmOptions::LongNames::Raw;
    } else if (args[i] == "--last-bytes" && i + 1 < args.size()) {
      std::istringstream number(args[++i]);
      int n = 0;
      // The eof test refuses trailing characters: "12" is read to its end, while "12x" stops at
      // the x and gives the usage text. The range is left to WriteFilm, whose Error is caught
      // below.
      if (!(number >> n) || !number.eof()) return Usage();
      options.last_record_bytes = n;
    } else {
      return Usage();
    }
  }
  if (i >= args.size()) return Usage();
  const std::string out = args[i];
  try {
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
  // The frame's own folder first, as the player looks there first.
  frameasm::AssembleOptions options;
  size_t i = 0;
  // Each pass takes an option and its folder, so i ends at the input text: "--fonts a --fonts b in
  // out" stops at i = 4 with 6 arguments.
  for (; i + 1 < args.size() && args[i] == "--fonts"; i += 2) options.font_folders.push_back(args[i + 1]);
  // Exactly two arguments must remain. The "--" test also catches unknown options and a --met with
  // the wrong argument count, while a lone "-" passes as standard input.
  if (args.size() != i + 2 || args[i].starts_with("--")) return Usage();
  const std::string out = args[i + 1];
  const std::filesystem::path folder = std::filesystem::path(out).parent_path();
  // A bare output name has an empty parent path, which stands for the current folder.
  options.font_folders.insert(options.font_folders.begin(), folder.empty() ? "." : folder.string());
  return AssembleFile(args[i], out, frameasm::FileKind::Frame, options);
}
