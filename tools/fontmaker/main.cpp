// fontmaker: stroked ".CHR" fonts from the Hershey glyphs, or from a text description.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/fontmaker/chr_file.h"
#include "tools/fontmaker/description.h"
#include "tools/fontmaker/error.h"
#include "tools/fontmaker/faces.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  fontmaker [--malformed KIND] face NAME HERSHEY_DIR OUT.chr\n"
    "                  a font from Debian's Hershey files; NAME is trip, litt or scri\n"
    "  fontmaker [--malformed KIND] text DESCRIPTION.txt OUT.chr\n"
    "                  a hand-made font from its text description\n"
    "KIND breaks the file on purpose: short (ends inside the header), count (a count whose\n"
    "tables run past the file), offset (the last character's offset past the stroke data),\n"
    "unterminated (the last character's walk has no end step).\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

// Throws on failure, after trying to remove what was written.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes the buffer, so a failure that shows only then, such as a full disk, is still
  // seen by the test below.
  out.close();
  if (out) return;
  // The error_code form of remove does not throw on a filesystem error, so the write error is the
  // one reported.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  throw fontmaker::Error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<fontmaker::Malformation> malformation;
  if (args.size() >= 2 && args[0] == "--malformed") {
    malformation = fontmaker::MalformationNamed(args[1]);
    if (!malformation) return Usage();
    // With the option and its kind removed, the command word is args[0] in both forms and the
    // counts below need no second case.
    args.erase(args.begin(), args.begin() + 2);
  }
  // Counts include the command word: face NAME HERSHEY_DIR OUT.chr makes 4, text DESCRIPTION.txt
  // OUT.chr makes 3.
  const bool face = args.size() == 4 && args[0] == "face";
  const bool text = args.size() == 3 && args[0] == "text";
  if (!face && !text) return Usage();
  try {
    const fontmaker::StrokeFont font =
        face ? fontmaker::MakeFace(args[1], args[2]) : fontmaker::ReadDescriptionFile(args[1]);
    std::vector<uint8_t> bytes = fontmaker::EncodeChr(font);
    // Malform works on the finished encoding, so a font that fails to load or encode is reported
    // before this step.
    if (malformation) bytes = fontmaker::Malform(std::move(bytes), *malformation);
    WriteBytes(args.back(), bytes);
  } catch (const fontmaker::Error& e) {
    std::cerr << "fontmaker: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
