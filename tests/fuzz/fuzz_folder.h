#pragma once
// What every fuzz target needs around its reader: the input split into the files it stands for,
// a folder of the process's own that holds them, and the report of a broken invariant.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Input = std::span<const uint8_t>;

inline std::string_view Text(Input input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

// An input that stands for several files holds them in turn, this word between two of them.
inline constexpr std::string_view kPartSeparator = "%%%%";

// The input's first `count` parts: the first count - 1 separators divide it and the last part
// keeps the rest. Parts the input does not reach are missing: their files do not exist.
std::vector<std::optional<std::string>> SplitParts(Input input, size_t count);
// The input that SplitParts divides into these parts.
std::string JoinParts(const std::vector<std::string>& parts);

// main() of a target that needs no machine: libFuzzer's loop on the test.
int PlainMain(int argc, char** argv, int (*test)(const uint8_t* data, size_t size));
// The command line with its paths (corpora, the dictionary, where artifacts go) made absolute,
// for libFuzzer to find them once the folder is the current directory; taken before that.
struct CommandLine {
  int argc;
  char** argv;
};
CommandLine AbsoluteCommandLine(int argc, char** argv);
int RunLibFuzzer(CommandLine line, int (*test)(const uint8_t* data, size_t size));

// A broken invariant: the message on standard error, then abort(), so that libFuzzer keeps the
// input that broke it.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

// The process's folder: made under the host's temporary folder at the first use, the current
// directory from then on, and removed with everything in it when the process exits. It is the
// machine's drive C:, so a name in an input reaches no file outside it.
class Folder {
 public:
  static const std::filesystem::path& Path();
  static void Put(const std::string& name, std::string_view bytes);
  static void Put(const std::string& name, const std::vector<uint8_t>& bytes);
  static std::string Get(const std::string& name);
  // Every entry with its size and modification time: what a reader must leave as it found it.
  using Listing = std::map<std::string, std::pair<uintmax_t, int64_t>>;
  static Listing List();
  // Removes every entry.
  static void Empty();
};

// The entries that differ between two listings, for a report.
std::string ListingChanges(const Folder::Listing& before, const Folder::Listing& after);

}  // namespace fuzz
