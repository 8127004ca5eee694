#include "toolkit/ui/menus/file_chooser.h"

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/rtl/dos_services.h"
#include "platform/textkit/file_names.h"
#include "toolkit/services/files/path_names.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/ui/dialogs/message_box.h"
#include "toolkit/ui/menus/chooser_listing.h"
#include "toolkit/ui/menus/graph_menu.h"

namespace toolkit {

FileChooserOptions ChooserOptions;

namespace {

constexpr int16_t kChooseFileX = 300, kChooseFileY = 100;
constexpr int kCharWidth = 8;
constexpr size_t kPathWidth = 15;  // the title's length limit; the rows are 3 characters wider
constexpr uint16_t kFewRows = 10, kMostRows = 20;  // 20 rows when there are more entries than that
constexpr char kEnter = 13;

// The name of the directory just left by "..", preselected in the next listing.
rtl::String255 LeftDirectoryName;

// The colours of one run.
struct ChooserColours {
  ColourSet body, item, selected, title, footer;
};

// The title bar's text: the current directory with a trailing backslash, its middle left out
// when it is longer than the path width.
std::string TitleOf(std::string_view directory) {
  std::string title = textkit::AddBackSlash(directory);
  if (title.size() > kPathWidth) title = title.substr(0, 3) + "..." + title.substr(title.size() - (kPathWidth - 2));
  return title;
}

std::string NameWithExtension(const ChooserEntry& entry) {
  std::string text = entry.Name.str();
  if (!entry.Extension.empty()) text.append(".").append(entry.Extension.view());
  return text;
}

std::string TextOf(const ChooserEntry& entry, bool isDrive, bool showExt) {
  if (isDrive) return entry.Name.str();
  const std::string text = showExt ? NameWithExtension(entry) : entry.Name.str();
  return entry.IsDirectory ? "<" + text + ">" : text;
}

// The listing as a pick list, run once; Enter or Esc and the entry picked.
char PickEntry(const BlockList& entries, uint16_t drivesFrom, int16_t x, int16_t y, bool showExt,
               std::string_view footer, const ChooserColours& colours, uint16_t& picked) {
  GraphMenu menu;
  MenuInit(x, y, TitleOf(CurrentDirectory()), footer, menu);
  ChooserEntry entry;
  uint16_t n = 0;
  bool leftFound = false;
  for (ListCursor cursor = entries.First(1); entries.NextBlock(&entry, sizeof entry, cursor);) {
    ++n;
    MenuAddItem(TextOf(entry, n > drivesFrom, showExt), menu);
    if (!leftFound && entry.IsDirectory && entry.Name == LeftDirectoryName.view()) {
      leftFound = true;
      menu.InitialSelection = n;
    }
  }
  menu.FixedWidth = uint16_t((kPathWidth + 3) * kCharWidth);
  menu.ForceFixedWidth = 1;
  menu.VisibleRows = n > kMostRows ? kMostRows : kFewRows;
  menu.Shadow = 1;
  menu.Centre = 1;
  menu.BodyColours = colours.body;
  menu.ItemColours = colours.item;
  menu.HighlightColours = colours.selected;
  menu.TitleColours = colours.title;
  menu.FooterColours = colours.footer;
  MenuDraw(menu);
  char key = 0;
  MenuRun(key, picked, menu);
  MenuDone(menu);
  return key;
}

void ShowCannotMove() {
  ShowMessageBox(pc::Utf8ToCp866("Внимание!"), pc::Utf8ToCp866("Переход невозможен."));
}

// A drive or directory picked: moves there, or says it cannot and stays.
void Enter(const ChooserEntry& entry, bool isDrive) {
  const std::string here = CurrentDirectory();
  if (isDrive) {
    if (ChangeDirectory(std::string(1, entry.Name.view()[3]) + ":") != 0) {
      ChangeDirectory(here);
      ShowCannotMove();
    }
    return;
  }
  if (entry.Name.view().find("..") != std::string_view::npos)
    LeftDirectoryName = here.substr(here.find_last_of('\\') + 1);
  if (ChangeDirectory(NameWithExtension(entry)) != 0) ShowCannotMove();
}

// Lists and moves until a file is picked (its name with extension, the point kept when it has
// none) or Esc (empty).
std::string Choose(std::string_view masks, bool showExt, int16_t x, int16_t y, std::string_view footer,
                   const ChooserColours& colours, const StringList& drives) {
  BlockList entries;
  for (;;) {
    const uint16_t drivesFrom = BuildEntryList(entries, masks, drives);
    uint16_t picked = 0;
    if (PickEntry(entries, drivesFrom, x, y, showExt, footer, colours, picked) != kEnter) return "";
    ChooserEntry entry;
    entries.Get(&entry, sizeof entry, picked);
    if (!entry.IsDirectory) return entry.Name.str() + "." + entry.Extension.str();
    Enter(entry, picked > drivesFrom);
  }
}

}  // namespace

void FileChooserInit() { LeftDirectoryName = ""; }

uint16_t RunFileChooser(std::string& name, int16_t x, int16_t y, std::string_view startDirectory,
                        std::string_view masks, bool showExt, ColourSet bodyColours, ColourSet itemColours,
                        ColourSet selectedColours, std::string_view /*title: not shown*/, ColourSet titleColours,
                        std::string_view footer, ColourSet footerColours) {
  PushGraphState();
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  graph::SetWriteMode(graph::kCopyMode);
  graph::SetTextStyle(graph::kDefaultFont, graph::kHorizontal, 1);
  LeftDirectoryName = "";
  StringList drives;
  BuildDriveList(drives);
  rtl::DosError = 0;
  if (!startDirectory.empty() && startDirectory.back() == '\\') startDirectory.remove_suffix(1);
  const std::string start = CurrentDirectory();
  if (const uint16_t error = ChangeDirectory(startDirectory)) {
    ChangeDirectory(start);
    PopGraphState();
    name.clear();
    return error;
  }
  const std::string file = Choose(masks, showExt, x, y, footer,
                                  {bodyColours, itemColours, selectedColours, titleColours, footerColours}, drives);
  name = file.empty() || !ChooserOptions.FullPath ? file : JoinPath(CurrentDirectory(), file);
  ChangeDirectory(start);
  PopGraphState();
  return 0;
}

void ChooseFile(std::string& name, std::string_view masks, bool showExt, std::string_view title,
                std::string_view footer) {
  RunFileChooser(name, kChooseFileX, kChooseFileY, "", masks, showExt, UiColours[3], UiColours[1], UiColours[3],
                 title, UiColours[3], footer, UiColours[3]);
}

}  // namespace toolkit
