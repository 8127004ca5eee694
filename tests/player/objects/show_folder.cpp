/*
 * Sets up a temporary folder in which tavolin can run by itself, and reads back what the run
 * leaves there. The constructor puts the programs in place, and tests then add assembled frames
 * and a film before starting a show. Both ways of starting go through the same settings, which tie
 * the script, the screenshots and the process mark to this folder. Results are read from the
 * folder afterwards, or from the processes that carry the mark.
 */
#include "tests/player/objects/show_folder.h"

#include <filesystem>

#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace objects_test {

namespace fs = std::filesystem;

ShowFolder::ShowFolder() {
  const std::string bin = testsupport::BinDir();
  Place(bin + "/tavolin", "tavolin");
  Place(bin + "/command", "command");
  Place(bin + "/quz4", "quz4");
  Place(EXEC_CHILD, "exec_child");
  Place(testsupport::SourceDir() + "/tests/support/foreign_child.sh", "foreign_child.sh");
  Place(testsupport::SourceDir() + "/tests/player/objects/file_child.sh", "file_child.sh");
}

void ShowFolder::Place(const std::string& from, const std::string& name) const {
  std::error_code ec;
  // A hard link shares its data with the source, so writing into a placed file would also change
  // the built program. Linking fails across file systems, hence the copy; for a name already
  // present the copy fails too, and throws.
  fs::create_hard_link(from, *this / name, ec);
  if (ec) fs::copy_file(from, *this / name);
}

std::string ShowFolder::DosPath() const {
  std::string path = Path();
  // For example, /tmp/a becomes C:\tmp\a.
  for (char& c : path)
    if (c == '/') c = '\\';
  return "C:" + path;
}

void ShowFolder::PlaceIn(const std::string& subFolder, const std::string& program) const {
  fs::create_directories(*this / subFolder);
  // The source is the folder's own entry, so the program must already have been placed there.
  Place(*this / program, subFolder + "/" + program);
}

void ShowFolder::Frame(const std::string& name, const std::string& text) const {
  const std::vector<uint8_t> bytes = frameasm::Assemble(text);
  fs::create_directories(fs::path(*this / name).parent_path());
  testsupport::WriteFile(*this / name, std::string(bytes.begin(), bytes.end()));
}

void ShowFolder::Film(const std::vector<std::string>& frames) const {
  const std::vector<uint8_t> bytes = frameasm::WriteFilm(frames);
  testsupport::WriteFile(*this / "FILM.GLB", std::string(bytes.begin(), bytes.end()));
}

constexpr char kMark[] = "TAVOLIN_TEST_MARK";

std::map<std::string, std::string> ShowFolder::ShowSettings(const std::string& script,
                                                             std::map<std::string, std::string> env) const {
  testsupport::WriteFile(*this / "script.txt", script);
  env["TAVOLIN_INPUT"] = *this / "script.txt";
  env["TAVOLIN_SHOTS"] = Path();
  // A caller's own grace period is kept, while the other three settings replace whatever the
  // caller passed.
  env.try_emplace("TAVOLIN_SCRIPT_GRACE_MS", "3000");
  env[kMark] = Path();
  return env;
}

testsupport::ProgramResult ShowFolder::Play(const std::string& script, std::map<std::string, std::string> env) const {
  return testsupport::RunProgram({*this / "tavolin", "FILM"}, ShowSettings(script, std::move(env)), Path());
}

std::unique_ptr<testsupport::RunningProgram> ShowFolder::Start(const std::string& script,
                                                               std::map<std::string, std::string> env) const {
  return std::make_unique<testsupport::RunningProgram>(std::vector<std::string>{*this / "tavolin", "FILM"},
                                                       ShowSettings(script, std::move(env)), Path());
}

std::vector<int> ShowFolder::Processes() const { return testsupport::ProcessesMarked(kMark, Path()); }

testsupport::Image ShowFolder::Shot(const std::string& name) const {
  return testsupport::ReadPng(*this / (name + ".png"));
}

std::set<std::string> ShowFolder::FilesEndingIn(const std::string& extension) const {
  std::set<std::string> names;
  // Sub-folders are not searched, and the extension must include its dot.
  for (const fs::directory_entry& entry : fs::directory_iterator(Path()))
    if (entry.path().extension() == extension) names.insert(entry.path().filename());
  return names;
}

int Count(const testsupport::Image& shot, int x1, int y1, int x2, int y2, testsupport::Rgb colour) {
  int n = 0;
  // Both corners are included: 0, 0, 1, 1 examines four pixels, and a reversed rectangle gives 0.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += shot.At(x, y) == colour;
  return n;
}

}  // namespace objects_test
