#pragma once
// A command line taken apart for EXEC: the program's name and the command tail. Nothing is cut:
// a command EXEC cannot pass fails to start rather than running shortened.

#include <string>
#include <string_view>

namespace toolkit {

struct ChildCommand {
  std::string program;
  std::string parameters;
};

// Split at the first blank: the program is the text before it, the parameters the rest, the
// blank kept in front of them or dropped. Without a blank the whole command is the program.
ChildCommand SplitAtFirstBlank(std::string_view command, bool keepBlank);

}  // namespace toolkit
