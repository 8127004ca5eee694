#include "toolkit/ui/menus/chooser_listing.h"

#include <algorithm>
#include <vector>

#include "platform/dos/program_edges.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/dos_services.h"
#include "platform/textkit/strings.h"
#include "toolkit/services/files/current_directory.h"

namespace toolkit {
namespace {

constexpr uint16_t kInvalidDrive = 15;
constexpr uint8_t kPlainFile = 0;
constexpr std::string_view kParent = "..";

bool IsRoot(std::string_view directory) { return directory.size() == 3; }

// A found name as an entry. Directory names go to upper case by the CP866 letters, so that a
// Cyrillic name stays the name DOS gave and can be entered; file names go to lower case.
ChooserEntry EntryOf(std::string_view found, bool directory) {
  ChooserEntry entry;
  entry.IsDirectory = directory;
  if (found == kParent) {
    entry.Name = kParent;
    return entry;
  }
  const size_t dot = found.find('.');
  const std::string_view name = found.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : found.substr(dot + 1);
  const auto cased = [&](std::string_view s) { return directory ? pc::UpCase866(s) : textkit::StLocase(s); };
  entry.Name = cased(name);
  entry.Extension = cased(extension);
  return entry;
}

// The entries of the current directory that match the mask and have exactly this attribute
// byte, in the order found; "." never, ".." only outside a root.
void AddFound(std::vector<ChooserEntry>& list, std::string_view mask, uint8_t attribute, bool root) {
  rtl::SearchRec found;
  for (rtl::FindFirst(mask, attribute, found); rtl::DosError == 0; rtl::FindNext(found)) {
    if (found.attr != attribute || found.name == ".") continue;
    if (found.name == kParent && root) continue;
    list.push_back(EntryOf(found.name, attribute == rtl::kDirectory));
  }
}

// By the name alone, as byte strings; equal names keep their order.
void SortByName(std::vector<ChooserEntry>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const ChooserEntry& a, const ChooserEntry& b) { return a.Name.view() < b.Name.view(); });
}

void Append(BlockList& entries, const std::vector<ChooserEntry>& list) {
  for (const ChooserEntry& entry : list) entries.Add(&entry, sizeof entry);
}

}  // namespace

void BuildDriveList(StringList& drives) {
  for (uint8_t drive = 1; drive <= 26; ++drive) {
    pc::Regs r;
    r.ax = 0x4408;
    r.bl = drive;
    if (rtl::CallDos(r).ax == kInvalidDrive) continue;
    drives.AddString(std::string("[ -") + char('A' + drive - 1) + "- ]");
  }
}

uint16_t BuildEntryList(BlockList& entries, std::string_view masks, const StringList& drives) {
  entries.Done();
  const bool root = IsRoot(CurrentDirectory());
  std::vector<ChooserEntry> files, directories;
  for (size_t start = 0;;) {
    const size_t comma = masks.find(',', start);
    const std::string_view mask = masks.substr(start, comma == std::string_view::npos ? comma : comma - start);
    AddFound(files, mask, rtl::kArchive, root);
    AddFound(files, mask, kPlainFile, root);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  AddFound(directories, "*.*", rtl::kDirectory, root);
  SortByName(directories);
  SortByName(files);
  Append(entries, directories);
  Append(entries, files);
  for (uint16_t n = 1; n <= drives.Count(); ++n) {
    ChooserEntry drive;
    drive.Name = drives.StringAt(n);
    drive.IsDirectory = 1;
    entries.Add(&drive, sizeof drive);
  }
  return uint16_t(directories.size() + files.size());
}

std::string CurrentDirectory() { return CurrentDirectoryOf(0).value_or(""); }


}  // namespace toolkit
