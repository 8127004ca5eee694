/*
 * Registers the graphics driver and then the font, ending the program at the first refusal.
 */
#include "exercises/runtime/linked_graphics.h"

#include <string>

#include "exercises/runtime/error_stop.h"
#include "platform/graph/graph.h"
#include "platform/rtl/text_file.h"

namespace exercise {
namespace {

[[noreturn]] void Refused(const char* what) {
  rtl::WriteLn(rtl::Output(), std::string(what) + graph::GraphErrorMsg(graph::GraphResult()));
  ErrorStop();
}

}  // namespace

void RegisterLinkedGraphics() {
  // A negative result means refusal; `Refused` never returns, so the font is tried only after the
  // driver is accepted.
  if (graph::RegisterGraphDriver(graph::kLinkedEgaDriver) < 0) Refused("Error registering driver: ");
  if (graph::RegisterGraphFont(graph::kLinkedSmallFont) < 0) Refused("Error registering font: ");
}

}  // namespace exercise
