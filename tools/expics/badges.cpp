/*
 * Paints three fixed-size badges, each starting from a bordered panel on which shapes and captions
 * are laid at fixed pixel positions. Later calls paint over earlier ones, so the order of drawing
 * matters.
 */
#include "tools/expics/badges.h"

namespace expics {
namespace {

Canvas Panel(uint8_t face, uint8_t edge) {
  Canvas c(kBadgeWidth, kBadgeHeight, face);
  FrameRect(c, c.Bounds(), edge);
  FrameRect(c, c.Bounds().Inset(1), edge);
  return c;
}

}  // namespace

// A mouse with both buttons pressed, and what they do.
Canvas WorkBadge() {
  Canvas c = Panel(kLightCyan, kBlue);
  FillEllipse(c, {16, 22}, 9, 12, kWhite);
  DrawEllipse(c, {16, 22}, 9, 12, kDarkGrey);
  FillRect(c, {9, 11, 6, 8}, kRed);
  FillRect(c, {18, 11, 6, 8}, kRed);
  DrawLine(c, {16, 10}, {16, 19}, kDarkGrey);
  DrawLine(c, {16, 4}, {16, 9}, kDarkGrey);
  DrawText(c, {32, 9}, "Проверка -", kBlue);
  DrawText(c, {32, 23}, "две кнопки", kBlue);
  return c;
}

Canvas SuccessBadge() {
  Canvas c = Panel(kLightGreen, kGreen);
  DrawLine(c, {8, 20}, {15, 29}, kGreen, 4);
  // Starts where the first stroke ends; the round ends close the corner of the tick.
  DrawLine(c, {15, 29}, {28, 9}, kGreen, 4);
  DrawText(c, {40, 9}, "Верно!", kBlue);
  DrawText(c, {40, 23}, "Молодец!", kBlue);
  return c;
}

// What the two buttons do after a wrong answer.
Canvas FailureBadge() {
  Canvas c = Panel(kLightRed, kRed);
  DrawTextCentred(c, {0, 3, kBadgeWidth, 10}, "Неверно!", kWhite);
  // Fourteen 8-pixel glyphs from x = 4 end at 115, just inside the two-pixel border that starts at
  // 118.
  DrawText(c, {4, 16}, "левая: ещё раз", kDarkGrey);
  DrawText(c, {4, 27}, "правая: выход", kDarkGrey);
  return c;
}

}  // namespace expics
