/*
 * Sets up the player once with StartShow, then brackets each input between StartInput and
 * FinishInput. The player and the toolkit keep their state in globals, so whatever is not reset
 * here would carry over into the next input. The watch on the frame stream rests on gSizes, which
 * TakeFileSizes fills.
 */
#include "tests/fuzz/show_start.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "platform/graph/graph.h"
#include "player/drawing/frame_viewport.h"
#include "player/elements/trailing_block.h"
#include "player/frame/frame_file.h"
#include "player/show/film_loop.h"
#include "player/show/player_main.h"
#include "player/show/show_state.h"
#include "tests/fuzz/fuzz_folder.h"
#include "tests/fuzz/show_fixtures.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace fuzz {
namespace {

// The sizes of the folder's files by their upper-case names.
std::map<std::string, int32_t> gSizes;

// The cast keeps bytes above 127 from reaching toupper as negative values, which it does not
// accept.
std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void StartShow() {
  PutShowFixtures();
  player::InitialiseModules();
  player::StartShowScreen();
  player::SetShowWindows();
}

void StartInput() {
  int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
  graph::InitGraph(driver, mode, "");
  toolkit::InitViewMath();
  toolkit::ViewState = {};
  player::FrameHeader = {};
  player::FrameCommand = player::kStayOnFrame;
  player::InsideFrameViewport = false;
  player::MapMode = false;
  toolkit::ResetStrokeFont();
}

void TakeFileSizes() {
  gSizes.clear();
  for (const auto& [name, entry] : Folder::List()) gSizes[Upper(name)] = int32_t(entry.first);
}

// A closed stream, or one on a name missing from gSizes, passes unchecked, so without an earlier
// TakeFileSizes this checks nothing. A position equal to the size, at the file's end, is allowed.
void WatchFrameStream() {
  const toolkit::BufferedFile& stream = player::FrameStream;
  if (!rtl::IsOpen(stream.FileRecord)) return;
  const auto size = gSizes.find(Upper(stream.FileRecord.name));
  if (size == gSizes.end()) return;
  Check(stream.Position >= 0 && stream.Position <= std::max(size->second, player::kCommandStreamStart),
        "the frame stream left its file");
}

// The stack is counted before anything is released, so the count is the one the input left.
void FinishInput() {
  Check(toolkit::GraphStateStack->Count() == 0, "a graphics state was pushed and not popped");
  player::ResetFrameLists();
  player::ClearTrailingBlock();
  player::FrameStream.Close();
  toolkit::FreeStrokeFont();
  toolkit::ResetStrokeFont();
}

}  // namespace fuzz
