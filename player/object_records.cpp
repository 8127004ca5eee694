#include "player/object_records.h"

namespace player {

void PlaceRunCommandObject(const RunCommandRecord&) {}
void PlaceRunWithConfigObject(const RunWithConfigRecord&) {}
void PlaceRunAndBranchObject(const RunAndBranchRecord&) {}
void PlaceWindowRunAndBranchObject(const RunAndBranchRecord&) {}
void PlaceWindowRunObject(const WindowRunRecord&) {}
void PlaceFrameLinkObject(const FrameLinkRecord&) {}
void PlacePlotterObject(const PlotterObjectRecord&) {}
void PlaceMelodyObject(const FileObjectRecord&) {}
void PlaceSoundObject(const FileObjectRecord&) {}

}  // namespace player
