#include "plotter/methodology_file.h"

#include <string>

#include "platform/rtl/dos_services.h"
#include "platform/rtl/files.h"
#include "platform/rtl/io_result.h"
#include "platform/textkit/file_names.h"
#include "toolkit/services/file_exists.h"
#include "toolkit/services/temp_names.h"

namespace plotter {
namespace {

constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kNotOverwritable =
    rtl::kReadOnly | rtl::kHidden | rtl::kSysFile | rtl::kVolumeId | rtl::kDirectory;

// No entry of the name, or a plain file that a create would empty.
bool MayReplace(std::string_view name) {
  const uint16_t attributes = rtl::GetFAttr(name);
  if (rtl::DosError != 0) return rtl::DosError == kFileNotFound;
  return (attributes & kNotOverwritable) == 0;
}

// A name in the directory (empty or ending in '\' or ':') that no file has.
std::string UnusedNameIn(const std::string& directory) {
  std::string name;
  do name = directory + toolkit::MakeTempBaseName();
  while (toolkit::FileExists(name));
  return name;
}

// The sheet's record in a file created exclusively in the directory; its name, empty when it
// could not be written whole (and then it is gone).
std::string WriteFreshFile(const PlotterData& sheet, const std::string& directory) {
  toolkit::BufferedFile fresh;
  const std::string name = toolkit::CreateTempFile(fresh.FileRecord, directory, "", 1);
  if (name.empty()) return {};
  // The record goes out in one write, so the file needs no buffer of its own.
  sheet.Store(fresh);
  fresh.Close();
  if (rtl::IOResult() == 0) return name;
  fresh.Erase();
  return {};
}

// Renames the whole fresh file to the target. An old file there is renamed aside first and
// erased only once the fresh one has its name; when that fails it is renamed back.
bool PutInPlace(rtl::File& fresh, std::string_view target, const std::string& directory) {
  rtl::File old;
  rtl::Assign(old, target);
  rtl::Rename(old, UnusedNameIn(directory));
  const uint16_t asideError = rtl::IOResult();
  if (asideError != 0 && asideError != kFileNotFound) return false;
  const bool moved = asideError == 0;
  rtl::Rename(fresh, target);
  const bool placed = rtl::IOResult() == 0;
  if (moved) {
    if (placed) rtl::Erase(old);
    else rtl::Rename(old, target);
    rtl::IOResult();
  }
  return placed;
}

}  // namespace

bool SaveMethodologyFile(const PlotterData& sheet, std::string_view name) {
  rtl::IOResult();
  if (!MayReplace(name)) return false;
  const std::string directory = textkit::AddBackSlash(textkit::JustPathname(name));
  const std::string freshName = WriteFreshFile(sheet, directory);
  rtl::IOResult();
  if (freshName.empty()) return false;
  rtl::File fresh;
  rtl::Assign(fresh, freshName);
  if (PutInPlace(fresh, name, directory)) return true;
  rtl::Erase(fresh);
  rtl::IOResult();
  return false;
}

bool LoadMethodologyFile(PlotterData& sheet, std::string_view name) {
  toolkit::BufferedFile file;
  file.Assign(name);
  const uint8_t accessMode = rtl::FileMode;
  rtl::FileMode = 0;  // only read
  file.Reset(kMethodologyBufferBytes);
  rtl::FileMode = accessMode;
  const bool loaded = rtl::IOResult() == 0 && sheet.Load(file);
  file.Close();
  rtl::IOResult();
  return loaded;
}

}  // namespace plotter
