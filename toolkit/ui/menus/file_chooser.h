#pragma once
// The file chooser: one pick list with the subdirectories of the DOS current directory, the
// files matching one or more masks, and the drives. Picking a directory or a drive moves there
// and lists again; picking a file answers its name. The chooser changes the current drive and
// directory as the user moves and makes the directory that was current at its start current
// again when it ends (a drive visited keeps its own current directory, as DOS keeps one a drive).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/pstring.h"
#include "toolkit/ui/dialogs/dialog_services.h"

namespace toolkit {

// One entry of a listing: a directory, a file or a drive ("[ -C- ]", is-directory set).
struct ChooserEntry {
  rtl::PString<8> Name;
  rtl::PString<3> Extension;  // without the dot
  uint8_t IsDirectory = 0;
};
static_assert(sizeof(ChooserEntry) == 14);

// The chooser's one setting that changes: whether the picked file comes with the current
// directory in front. It is on from the start, and the show's start-up sets it on again.
struct FileChooserOptions {
  uint8_t FullPath = 1;
};
extern FileChooserOptions ChooserOptions;

// Module initialisation: clears the chooser's state.
void FileChooserInit();

// RunFileChooser at (300, 100) from the current directory, the rows white on cyan and the rest
// light cyan on blue. name := the chosen file (with its directory when ChooserOptions.FullPath),
// or empty for Esc or when the chooser could not start.
void ChooseFile(std::string& name, std::string_view masks, bool showExt, std::string_view title,
                std::string_view footer);

// masks: DOS wildcard masks separated by commas ("*.met"). showExt false lists files without
// their extensions. The title bar shows the current directory, not the title. startDirectory (one trailing backslash ignored; empty: the current one) is
// made current first. Answers 0, or DOS's error code when the start directory cannot be made
// current; then nothing is shown and name is left as it was.
uint16_t RunFileChooser(std::string& name, int16_t x, int16_t y, std::string_view startDirectory,
                        std::string_view masks, bool showExt, ColourSet bodyColours, ColourSet itemColours,
                        ColourSet selectedColours, std::string_view title, ColourSet titleColours,
                        std::string_view footer, ColourSet footerColours);

}  // namespace toolkit
