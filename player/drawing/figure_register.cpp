/*
 * Adds figures to FigureList with the settings in force at the call, so it must run before those
 * change.
 */
#include "player/drawing/figure_register.h"

#include "platform/graph/graph.h"
#include "player/show/show_state.h"

namespace player {

void RegisterFigure(int32_t position) {
  const graph::LineSettings line = graph::GetLineSettings();
  auto* entry = static_cast<FigureEntry*>(::operator new(sizeof(FigureEntry)));
  *entry = {position, uint8_t(graph::GetColor()), int16_t(line.style), int16_t(line.pattern),
            int16_t(line.thickness)};
  FigureList->Append(entry);
  // Items count from 1, so Count() is the new entry's number.
  FigureList->SetCurrent(FigureList->Count());
}

}  // namespace player
