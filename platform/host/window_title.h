#pragma once
// The window's title: the system's name, then the programs on the machine from the first one to
// the one in the foreground, each by its caption: "Tavolin - TAVOLIN DEMO.GLB > QUZ4 3" (ASCII
// between them, which every tool reading window names takes).

#include <string>

#include "platform/pc/shared_block.h"

namespace host {

inline constexpr char kWindowName[] = "Tavolin";

std::string WindowTitle(const pc::SharedBlock& s);

}  // namespace host
