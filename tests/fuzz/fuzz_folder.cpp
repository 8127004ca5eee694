/*
 * Gives the fuzz programs a temporary folder as their current directory, helpers for the files in
 * it, and the way into libFuzzer. The command line is made absolute first, because making the
 * folder changes the current directory and relative paths would then point into it. The folder is
 * made at the first call of Folder::Path and removed at exit or by Fail. SplitParts and JoinParts
 * turn one input into several files and back.
 */
#include "tests/fuzz/fuzz_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*callback)(const uint8_t* data, size_t size));

namespace fuzz {
namespace {

std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavolin-fuzz-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  const std::filesystem::path folder = pattern;
  std::filesystem::current_path(folder);
  return folder;
}

// The flags of libFuzzer that take a path (seed_inputs a list of them, or @ and a file that lists
// them, as the fork mode hands its jobs their seeds).
constexpr std::string_view kPathFlags[] = {"dict",         "artifact_prefix", "exact_artifact_path", "merge_control_file",
                                           "features_dir", "seed_inputs",     "data_flow_trace",     "mutation_graph_file",
                                           "stop_file"};

std::string Absolute(const std::string& path) {
  if (path.empty()) return path;
  // The @ stays in front: in /work, "@seeds" becomes "@/work/seeds".
  if (path[0] == '@') return "@" + Absolute(path.substr(1));
  std::string absolute = std::filesystem::absolute(path).string();
  // A value such as artifact_prefix is joined directly to a file name, so losing its last slash
  // would change the folder.
  if (path.back() == '/' && absolute.back() != '/') absolute += '/';
  return absolute;
}

// A word of the command line with its paths absolute: a corpus, or the value of a path flag.
std::string AbsolutePaths(const std::string& word) {
  if (word.empty()) return word;
  if (word[0] != '-') return Absolute(word);
  const size_t equals = word.find('=');
  if (equals == std::string::npos) return word;
  // The dashes are dropped for the comparison: "-dict=a" gives "dict".
  const std::string flag = word.substr(word.find_first_not_of('-'), equals - word.find_first_not_of('-'));
  bool takesPath = false;
  for (std::string_view f : kPathFlags) takesPath |= flag == f;
  if (!takesPath) return word;
  std::string value, rest = word.substr(equals + 1);
  // Each item of a comma list is made absolute by itself: in /work, "a,b" becomes
  // "/work/a,/work/b". The loop handles the items that end in a comma, the return adds the last.
  for (size_t comma; (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1))
    value += Absolute(rest.substr(0, comma)) + ",";
  return word.substr(0, equals + 1) + value + Absolute(rest);
}

void RemoveFolder() {
  std::error_code ignored;
  // Leaves the folder before deleting it. The error codes keep this from throwing at exit or on
  // the way to abort.
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  std::filesystem::remove_all(Folder::Path(), ignored);
}

}  // namespace

std::vector<std::optional<std::string>> SplitParts(Input input, size_t count) {
  std::vector<std::optional<std::string>> parts(count);
  std::string_view rest = Text(input);
  for (size_t i = 0; i < count; ++i) {
    // The last part takes all that remains, further separators included. With count 2 and no
    // separator, the first part is the whole input and the second stays nullopt, which differs
    // from a part that is present but empty.
    const size_t at = i + 1 < count ? rest.find(kPartSeparator) : std::string_view::npos;
    parts[i] = std::string(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + kPartSeparator.size());
  }
  return parts;
}

std::string JoinParts(const std::vector<std::string>& parts) {
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) joined += (i ? std::string(kPartSeparator) : "") + parts[i];
  return joined;
}

int PlainMain(int argc, char** argv, int (*test)(const uint8_t* data, size_t size)) {
  return RunLibFuzzer(AbsoluteCommandLine(argc, argv), test);
}

CommandLine AbsoluteCommandLine(int argc, char** argv) {
  // The words and pointers are static because the returned argv points into them after this
  // function has returned.
  static std::vector<std::string> words;
  static std::vector<char*> pointers;
  words.assign(argv, argv + argc);
  // libFuzzer starts the program again by its own path for merges and forks.
  if (!words.empty() && words[0].find('/') != std::string::npos) words[0] = Absolute(words[0]);
  for (size_t i = 1; i < words.size(); ++i) words[i] = AbsolutePaths(words[i]);
  // Pointers are taken only once every word has its final text, since assigning a longer one can
  // move its characters.
  for (std::string& w : words) pointers.push_back(w.data());
  pointers.push_back(nullptr);
  return {argc, pointers.data()};
}

int RunLibFuzzer(CommandLine line, int (*test)(const uint8_t* data, size_t size)) {
  // Called for its effect: the folder exists and is current before the first input runs.
  Folder::Path();
  return LLVMFuzzerRunDriver(&line.argc, &line.argv, test);
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "==fuzz== invariant broken: %s\n", what.c_str());
  std::fflush(stderr);
  // abort skips the atexit handlers, so the folder has to be removed here.
  RemoveFolder();
  std::abort();
}

const std::filesystem::path& Folder::Path() {
  static const std::filesystem::path folder = MakeFolder();
  // Registered after the path is made, the removal runs before the path goes.
  static const bool removedAtExit = std::atexit(RemoveFolder) == 0;
  (void)removedAtExit;
  return folder;
}

void Folder::Put(const std::string& name, std::string_view bytes) {
  std::ofstream out(Path() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

void Folder::Put(const std::string& name, const std::vector<uint8_t>& bytes) {
  Put(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A missing file gives an empty string, so a caller that must tell it from an empty file checks
// for existence first.
std::string Folder::Get(const std::string& name) {
  std::ifstream in(Path() / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

Folder::Listing Folder::List() {
  Listing listing;
  for (const auto& entry : std::filesystem::directory_iterator(Path())) {
    // Links are not followed, and anything but a regular file is listed with size 0.
    const auto status = entry.symlink_status();
    const uintmax_t size = std::filesystem::is_regular_file(status) ? entry.file_size() : 0;
    const int64_t time = entry.last_write_time().time_since_epoch().count();
    listing[entry.path().filename().string()] = {size, time};
  }
  return listing;
}

// Removes the contents but keeps the folder, which is the current directory and whose path is
// remembered.
void Folder::Empty() {
  for (const auto& entry : std::filesystem::directory_iterator(Path())) std::filesystem::remove_all(entry.path());
}

// Equal listings give an empty string. A file rewritten at the same size still shows as changed if
// its time differs.
std::string ListingChanges(const Folder::Listing& before, const Folder::Listing& after) {
  std::string changes;
  for (const auto& [name, was] : before) {
    const auto now = after.find(name);
    if (now == after.end()) changes += " gone: " + name;
    else if (now->second != was) changes += " changed: " + name;
  }
  for (const auto& [name, is] : after)
    if (!before.count(name)) changes += " left behind: " + name;
  return changes;
}

}  // namespace fuzz
