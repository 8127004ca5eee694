#pragma once
// The clickable objects of the command stream: each read record becomes an object of its type,
// drawn, put into ActiveObjects and hit-tested at (5, 5), the corner of the frame viewport being
// (0, 0), so that an object whose zone covers that point activates while the frame is read. A
// run-with-configuration object whose run mode is 0 is activated at once instead and destroyed.
// A frame link is never tested there; a plotter and a sound object are tested before they join
// the list.

#include <cstdint>

#include "player/frame/frame_records.h"

namespace player {

void PlaceRunCommandObject(const RunCommandRecord& r);
void PlaceRunWithConfigObject(const RunWithConfigRecord& r);
void PlaceRunAndBranchObject(const RunAndBranchRecord& r);
void PlaceWindowRunAndBranchObject(const RunAndBranchRecord& r);
void PlaceWindowRunObject(const WindowRunRecord& r);
void PlaceFrameLinkObject(const FrameLinkRecord& r);
void PlacePlotterObject(const PlotterObjectRecord& r);
void PlaceMelodyObject(const FileObjectRecord& r);
void PlaceSoundObject(const FileObjectRecord& r);

// The viewer's activation: every object of ActiveObjects hit-tested at the screen point in list
// order, as many as the list held before the first test; each whose zone holds it activates.
void HitTestActiveObjects(int16_t x, int16_t y);

}  // namespace player
