#pragma once
// The picture element of a frame: a PCX picture with its top-left corner at a world point, shown
// pixel for pixel at the view scale it was placed at and resampled at any other, cut to the frame
// window, and revealed through a transition effect or drawn directly.
//
// A picture is loaded whole into a buffer of the picture kit, in conventional memory when DOS
// can give it, else in EMS, else on disk. For the time one picture is loaded and shown, the
// program's DOS memory block ends 1000 bytes above the heap's top, so that DOS has conventional
// memory for the buffers; every path gives the memory back. Only the part of a picture inside
// the frame window is resampled.
//
// A picture the kit cannot read, does not know, cannot decode or that is not made for a
// 16-colour screen of at least 640 x 350 draws nothing, without a message; so does a picture
// without room for its buffers, and one at a scale of 0.

#include <cstdint>
#include <string_view>

#include "platform/picture/buffer_descriptor.h"
#include "player/frame/frame_records.h"

namespace player {

// The picture record as the interpreter reads it; the name is the picture file's full path by
// the time the picture is shown. `scale` is the view scale at which one picture pixel is one
// screen pixel; `effect` 0 shows the picture directly, 1..10 through that entry of the
// transition table (any other number as 0), with the low byte of `variant`.
using PictureElement = PictureRecord;

// A picture record of the frame being drawn: its name taken against the frame file's directory
// (ResolveRelativePath) and made a full path, never cut. Outside the map the picture is shown
// (ShowPicture); in the map (mapMode) only its place is marked: a rectangle of its scaled size
// with both diagonals, in colour 12 with a solid line one pixel thick, and nothing for a picture
// whose header cannot be read. Meanwhile the record is held on the heap in its stored form.
void ShowFramePicture(const PictureRecord& record, bool mapMode);

// Draws the picture into the frame window (FrameWindow), on the whole screen while it draws.
// Through an effect the hidden page first takes the visible page's byte cells under the picture,
// the effect reveals the picture from there, and the picture is then drawn on the visible page
// too: it ends whole, and no pixel beside it changes.
void ShowPicture(const PictureElement& picture);

// The picture's extent at the view scale: Round((Xmax - Xmin) * ViewScale / scale) across and
// the same down, each difference taken as an unsigned 16-bit number. The kit's result of reading
// the header (0 when it was read); a picture at scale 0 has no size (kKitBadArgument).
int16_t PictureSize(const PictureElement& picture, int16_t& width, int16_t& height);

// The display type the picture is made for, by the kit's reckoning; a negative number when its
// header cannot be read.
int16_t PictureKind(std::string_view fileName);
// PictureKind >= 5: 16 colours on 640 x 350 or larger.
bool PictureShowable(std::string_view fileName);

// A buffer of display type 5 with x2 - x1 + 1 columns and y2 - y1 + 1 rows: in conventional
// memory, else in EMS when there is an EMS manager, else on disk in the current directory,
// starting the kit's disk swap for it when it is not active (this picture then ends it). False
// when there is room nowhere, or a size is not one of 1..32767.
bool CreatePictureBuffer(picture::KitBuffer& buffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Module initialisation, at start in the player and in every exercise program: the ten effects
// into TransitionTable entries 1..10 (wipe, interlace, dissolve, diagonal, spiral, slide, roll,
// split, blinds, box), then the kit's display type 5 (EGA 640 x 350, 16 colours).
void TransitionTableInit();

}  // namespace player
