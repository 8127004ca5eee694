#pragma once
// One line asked for in a small dialog: a prompt, one edit field and the buttons "  Ok  " and
// "Cancel".

#include <cstdint>
#include <string_view>

#include "platform/rtl/pstring.h"

namespace toolkit {

// s is the field's first text and, on return, what was typed: empty when the dialog ended with
// Esc or Cancel. The field is visible characters wide and holds up to 80; with visible 0 the
// prompt stands alone as a line of text.
void AskString(std::string_view title, std::string_view prompt, rtl::String255& s, uint8_t visible);

}  // namespace toolkit
