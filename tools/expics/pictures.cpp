/*
 * Draws the whole set of pictures in memory under their file names, and turns a canvas into PCX
 * bytes.
 */
#include "tools/expics/pictures.h"

#include "tools/expics/badges.h"
#include "tools/expics/colouring.h"
#include "tools/expics/dots.h"
#include "tools/expics/pieces.h"
#include "tools/expics/word_pictures.h"
#include "tools/pcx/pcx_writer.h"

namespace expics {

// All 34 pictures are drawn before the caller gets the list, so an exception from one drawing
// leaves no list at all.
std::vector<NamedPicture> AllPictures() {
  std::vector<NamedPicture> all{
      {"pm.pcx", WorkBadge()},          {"okey.pcx", SuccessBadge()},        {"nokey.pcx", FailureBadge()},
      {"g.pcx", MushroomDrawing()},     {"b1.pcx", Butterfly1Drawing()},     {"b2.pcx", Butterfly2Drawing()},
      {"gnom6.pcx", GnomePicture()},    {"mag3.pcx", WizardPicture()},       {"c1.pcx", DotsPicture(1)},
      {"c2.pcx", DotsPicture(2)},       {"c3.pcx", DotsPicture(3)},
  };
  for (int k = 1; k <= kSetupCount; ++k) all.push_back({"k" + std::to_string(k) + ".pcx", PiecesPicture(k)});
  return all;
}

// The pixels are colour numbers; the palette set here gives them their look.
std::vector<uint8_t> EncodePicture(const Canvas& c) {
  pcx::Image image;
  image.width = c.Width();
  image.height = c.Height();
  image.pixels = c.Pixels();
  image.palette = pcx::StandardPalette();
  return pcx::EncodePcx(image, pcx::Format::kPlanes4);
}

}  // namespace expics
