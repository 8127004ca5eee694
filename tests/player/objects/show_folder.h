#pragma once
// A folder laid out like an installation for the program tests of the frame objects: tavolin,
// the command interpreter stand-in, QUZ4 and the test children (tests/support's exec_child and
// foreign_child.sh, and file_child.sh of this folder) beside each other under their names, so
// that tavolin finds ours beside itself and a frame names the others by a relative path. Frames
// and films are assembled into it; tavolin plays FILM.GLB in it headless, driven by a script.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/png_image.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace objects_test {

class ShowFolder {
 public:
  ShowFolder();

  std::string operator/(const std::string& name) const { return dir_ / name; }
  const testsupport::TempDir& Dir() const { return dir_; }
  const std::string& Path() const { return dir_.path(); }
  // The folder as a DOS path absolute on drive C (C: is the host's root).
  std::string DosPath() const;

  // A program of the folder also in a sub-folder (made when missing), under the same name.
  void PlaceIn(const std::string& subFolder, const std::string& program) const;
  // The frame text assembled into the file (a host path relative to the folder).
  void Frame(const std::string& name, const std::string& text) const;
  // FILM.GLB with these frame names (DOS names, relative to the folder).
  void Film(const std::vector<std::string>& frames) const;

  // tavolin FILM, headless, driven by the script, with these settings too; screenshots land in
  // the folder.
  testsupport::ProgramResult Play(const std::string& script, std::map<std::string, std::string> env = {}) const;
  // The same, started and not waited for.
  std::unique_ptr<testsupport::RunningProgram> Start(const std::string& script,
                                                     std::map<std::string, std::string> env = {}) const;
  // The processes that a show played here started and that are still there: each carries the
  // folder's mark in its environment.
  std::vector<int> Processes() const;
  testsupport::Image Shot(const std::string& name) const;
  // The names of the files in the folder with this extension (".tmp", ".cfg").
  std::set<std::string> FilesEndingIn(const std::string& extension) const;

 private:
  void Place(const std::string& from, const std::string& name) const;
  std::map<std::string, std::string> ShowSettings(const std::string& script, std::map<std::string, std::string> env) const;

  testsupport::TempDir dir_;
};

// How many pixels of the rectangle show the colour.
int Count(const testsupport::Image& shot, int x1, int y1, int x2, int y2, testsupport::Rgb colour);

}  // namespace objects_test
