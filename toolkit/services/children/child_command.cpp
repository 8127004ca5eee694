#include "toolkit/services/children/child_command.h"

namespace toolkit {

ChildCommand SplitAtFirstBlank(std::string_view command, bool keepBlank) {
  const size_t blank = command.find(' ');
  if (blank == std::string_view::npos) return ChildCommand{std::string(command), {}};
  return ChildCommand{std::string(command.substr(0, blank)),
                      std::string(command.substr(keepBlank ? blank : blank + 1))};
}

}  // namespace toolkit
