// A PCX picture through the picture kit, as the programs show it: the player's picture element
// pixel for pixel, halved and doubled, revealed through two of the transition effects and drawn
// directly, each cut to the frame window; and the exercises' picture at a point of the screen.
// Buffers go to conventional memory, EMS or the disk swap as their size decides.
//
// Besides the machine's invariants (fuzz_machine.h): the frame's pictures change no pixel of the
// visible page outside the frame window, and the buffers, swap files and memory blocks of every
// picture are given back.

#include <string>

#include "platform/picture/kit.h"
#include "player/elements/picture_element.h"
#include "player/show/show_state.h"
#include "tests/fuzz/ega_checks.h"
#include "tests/fuzz/fuzz_machine.h"
#include "tests/fuzz/show_start.h"
#include "toolkit/services/files/path_names.h"

namespace {

constexpr char kPictureName[] = "Q.PCX";  // P.PCX is a fixture of the folder

struct Placing {
  player::WorldPoint at;
  double scale;  // the view scale at which a picture pixel is a screen pixel
  bool effect;   // revealed through a transition effect
};
constexpr Placing kPlacings[] = {{{0, 0}, 1.0, false}, {{-30, 20}, 2.0, true}, {{200, 150}, 0.5, false}, {{4, 4}, 1.0, true}};
constexpr int16_t kEffects = 10;

void PutPicture(fuzz::Input input) { fuzz::Folder::Put(kPictureName, fuzz::Text(input)); }

// The effects and their variants follow from the picture's size, so that every one of them
// reveals some pictures.
void ShowEveryWay(fuzz::Input input) {
  const std::string name = toolkit::FullPathName(kPictureName);
  const player::ScreenRect& w = player::FrameWindow;
  int16_t effect = int16_t(input.size() % kEffects);
  for (const Placing& p : kPlacings) {
    const fuzz::Planes before = fuzz::TakePlanes();
    player::PictureElement picture;
    picture.fileName = name;
    picture.at = p.at;
    picture.scale = rtl::ToReal48(p.scale);
    effect = int16_t(effect % kEffects + 1);
    picture.effect = p.effect ? effect : 0;
    picture.variant = int16_t(input.size() / kEffects % 4);
    player::ShowPicture(picture);
    fuzz::CheckDrawnInside(before, 0, {w.x1, w.y1, w.x2, w.y2}, "a picture of the frame left the frame window");
    int16_t width = 0, height = 0;
    player::PictureSize(picture, width, height);
  }
  picture::KitShowPcxFile(name, 100, 50, 0);
}

}  // namespace

int main(int argc, char** argv) {
  return fuzz::ResidentMain(argc, argv,
                            {.setup = fuzz::StartShow,
                             .start = fuzz::StartInput,
                             .put = PutPicture,
                             .run = ShowEveryWay,
                             .finish = fuzz::FinishInput});
}
