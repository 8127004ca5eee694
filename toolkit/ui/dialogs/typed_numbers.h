#pragma once
// Numbers typed into dialogs and edit boxes. A text is read as the run time's Val reads it
// (leading blanks, then the whole rest is the number); a well-formed number beyond the type or
// the caller's range gives the nearer bound of that range instead of failing, so that no typed
// text can stop the program.

#include <cstdint>
#include <string_view>

#include "platform/rtl/real48.h"

namespace toolkit {

// False, value unchanged, when the text is not an integer (an optional sign and decimal digits,
// or '$' and hexadecimal digits).
bool ReadTypedInteger(std::string_view text, int32_t lo, int32_t hi, int32_t& value);
// False, value unchanged, when the text is not a real (an optional sign, digits, an optional
// fraction and an optional exponent).
bool ReadTypedReal(std::string_view text, double lo, double hi, rtl::Real48& value);

}  // namespace toolkit
