/*
 * Draws push buttons, animates them and turns a press or release into a key code put in the
 * keyboard input. ButtonInit fixes the size, and ButtonShow then saves what lies beneath, samples
 * the colour there and paints. ButtonPress and ButtonRelease work only after a show that obtained
 * the Under block, and they alternate through Pressed. ButtonDone gives the memory back.
 */
#include "toolkit/ui/dialogs/push_button.h"

#include <cstring>

#include "platform/graph/graph.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/random.h"
#include "platform/textkit/crt.h"
#include "toolkit/services/screen/graph_state.h"

namespace toolkit {
namespace {

constexpr int kCharWidth = 8, kCharHeight = 8;  // the default font at size 1
constexpr uint16_t kPressTone = 500, kReleaseTone = 250, kToneSpread = 100;

// Copied as bytes, so the image need not be aligned for 16-bit words; index counts words, not
// bytes.
int16_t ImageWord(const void* image, int index) {
  int16_t word = 0;
  std::memcpy(&word, static_cast<const uint8_t*>(image) + 2 * index, sizeof word);
  return word;
}

// The area the button and its shadow cover.
int16_t Right(const PushButton& b) { return int16_t(b.X + b.Width + b.Depth); }
int16_t Bottom(const PushButton& b) { return int16_t(b.Y + b.Height + b.Depth); }

// One step of the animation at offset i: the top and left edges the body leaves behind are
// covered in the colour under the button, the body is drawn at the offset, and a click sounds.
void AnimationStep(PushButton& b, int i, uint16_t tone) {
  graph::SetColor(b.UnderColour);
  graph::Line(b.X + i - 1, b.Y + i - 1, b.X + b.Width + i - 1, b.Y + i - 1);
  graph::Line(b.X + i - 1, b.Y + i - 1, b.X + i - 1, b.Y + b.Height + i - 1);
  // The shadow shrinks as the offset grows, which keeps its far corner at Right and Bottom. With
  // Depth 3, offset 1 has two shadow lines and offset 3 has none.
  ButtonPaint(int16_t(b.X + i), int16_t(b.Y + i), b.Depth - i, b);
  if (b.ClickSound) textkit::Sound(uint16_t(tone + rtl::Random(kToneSpread)));
  textkit::Delay(b.StepTime / 2);
  textkit::NoSound();
  textkit::Delay(b.StepTime / 2);
}

void PutKey(uint16_t key) {
  // A code of 0 means that the button puts no key for this change.
  if (key) textkit::StuffKey(key);
  textkit::NoSound();
}

}  // namespace

void ButtonInit(int16_t x, int16_t y, std::string_view caption, ColourSet captionColours, ColourSet bodyColours,
                uint16_t pressKey, uint16_t releaseKey, const void* image, uint8_t depth, PushButton& button) {
  // The reset forgets Under without freeing it, so a button that has been shown must go through
  // ButtonDone before it is initialised again.
  button = PushButton{};
  button.X = x;
  button.Y = y;
  button.Caption = caption;
  button.CaptionColours = captionColours;
  button.BodyColours = bodyColours;
  button.PressKey = pressKey;
  button.ReleaseKey = releaseKey;
  button.Image = image;
  button.Depth = depth;
  if (image) {
    button.Width = ImageWord(image, 0);
    button.Height = ImageWord(image, 1);
  } else {
    // The six characters of "  Ok  " give 48 plus PadX, whose value comes from the reset above.
    button.Width = int16_t(kCharWidth * int(button.Caption.size()) + button.PadX);
    button.Height = int16_t(kCharHeight + button.PadY);
  }
}

void ButtonDone(PushButton& button) {
  BackgroundFree(button.Background);
  button.BackgroundSaved = 0;
  // The block is freed with the size it was requested with, which is why UnderSize is kept.
  // Zeroing Under makes a repeated call skip this.
  if (button.Under) rtl::FreeMem(button.Under, button.UnderSize);
  button.Under = 0;
  button.UnderSize = 0;
}

void ButtonShow(PushButton& button) {
  SoftCursorHide();
  // Saved once until ButtonDone, so showing the button again does not replace the background with
  // the button's own picture.
  if (!button.BackgroundSaved)
    button.BackgroundSaved = BackgroundSave(button.X, button.Y, Right(button), Bottom(button), button.Background);
  button.UnderColour = uint8_t(graph::GetPixel(button.X, button.Y + 1));
  if (button.Under) rtl::FreeMem(button.Under, button.UnderSize);
  const uint16_t size = graph::ImageSize(button.X, button.Y, Right(button), Bottom(button));
  // The block is taken only when it needs less than half of the largest free one. Otherwise Under
  // is 0, and the button is painted but ButtonPress and ButtonRelease do nothing.
  button.Under = size < rtl::MaxAvail() / 2 ? rtl::GetMem(size) : 0;
  button.UnderSize = button.Under ? size : 0;
  if (button.Under)
    graph::GetImage(button.X, button.Y, Right(button), Bottom(button), rtl::HeapBytes(button.Under, size));
  // A pressed button is repainted where the press animation ended: moved by Depth, without a
  // shadow.
  if (button.Pressed) {
    ButtonPaint(int16_t(button.X + button.Depth), int16_t(button.Y + button.Depth), 0, button);
  } else {
    ButtonPaint(button.X, button.Y, button.Depth, button);
  }
}

void ButtonPaint(int16_t x, int16_t y, int shadowCount, const PushButton& b) {
  PushGraphState();
  graph::SetColor(b.BodyColours.Shadow);
  for (int i = shadowCount; i >= 1; --i) {
    graph::Line(x + i, y + b.Height + i, x + b.Width + i, y + b.Height + i);
    graph::Line(x + b.Width + i, y + b.Height + i, x + b.Width + i, y + i);
  }
  if (b.Image) {
    graph::PutImage(x, y, b.Image, graph::kCopyPut);
  } else {
    graph::SetFillStyle(b.BodyColours.Pattern, b.BodyColours.Fill);
    graph::Bar(x, y, x + b.Width, y + b.Height);
    graph::SetColor(b.BodyColours.Colour);
    graph::Rectangle(x + 1, y + 1, x + b.Width - 1, y + b.Height - 1);
    graph::SetFillStyle(b.CaptionColours.Pattern, b.CaptionColours.Fill);
    // Half of the padding on each side puts the caption's background bar around the same centre as
    // the centred text.
    const int left = x + b.PadX / 2, top = y + b.PadY / 2;
    graph::Bar(left, top, left + kCharWidth * int(b.Caption.size()), top + kCharHeight);
    graph::SetColor(b.CaptionColours.Colour);
    graph::SetTextStyle(graph::kDefaultFont, graph::kHorizontal, 1);
    graph::SetTextJustify(graph::kCentreText, graph::kCentreText);
    graph::OutTextXY(x + b.Width / 2, y + b.Height / 2 + 1, b.Caption);
  }
  PopGraphState();
}

void ButtonPress(PushButton& button) {
  // The key goes out only on a change of state, so pressing a button already down puts no second
  // key.
  if (button.Pressed || !button.Under) return;
  WithSoftCursorHidden([&] {
    for (int i = 1; i <= button.Depth; ++i) AnimationStep(button, i, kPressTone);
    PutKey(button.PressKey);
  });
  button.Pressed = 1;
}

void ButtonRelease(PushButton& button) {
  if (!button.Pressed || !button.Under) return;
  WithSoftCursorHidden([&] {
    // Release takes one step more than press: with Depth 3 the offsets are 3, 2, 1 and 0, the
    // first repainting the pressed position and the last restoring the full shadow.
    for (int i = button.Depth; i >= 0; --i) AnimationStep(button, i, kReleaseTone);
    PutKey(button.ReleaseKey);
  });
  button.Pressed = 0;
}

bool ButtonHit(int16_t x, int16_t y, const PushButton& b) {
  // The shadow counts as part of the button, but the outer edges do not: X 10 with Width plus
  // Depth 51 accepts 11 to 60. The area is the same whether or not the button is pressed.
  return b.X < x && x < Right(b) && b.Y < y && y < Bottom(b);
}

}  // namespace toolkit
