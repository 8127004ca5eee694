#pragma once
// The text form of a table for dbfwrite, one line each ('#' starts a comment):
//
//   date YEAR MONTH DAY              the date of the last update (default 1995 1 1)
//   field NAME TYPE [LENGTH [DECIMALS]]   a field; TYPE one of C N D L M
//   row VALUE...                     a record, one value a field
//   deleted VALUE...                 a record marked deleted
//
// A value is a word or a quoted text in UTF-8 (escapes \" \\ \xHH, the CP866 byte HH), stored
// in CP866: "\x0D\x0A" breaks the line of a memo text.

#include <string_view>

#include "tools/dbfwrite/dbf_writer.h"

namespace dbfwrite {

// Throws frameasm::Error, with the line, for a line it cannot read.
Table ParseDescription(std::string_view text);

}  // namespace dbfwrite
