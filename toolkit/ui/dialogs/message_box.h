#pragma once
// The message box: a one-button dialog showing lines of text. The text is split at every '\'
// into lines. It closes on Enter, Esc, a click on its button "  Да  ", a right click or a click
// outside it.

#include <string_view>

namespace toolkit {

void ShowMessageBox(std::string_view title, std::string_view text);
// normal = false: the error style, white and yellow on red.
void ShowMessageBoxStyled(std::string_view title, std::string_view text, bool normal);

}  // namespace toolkit
