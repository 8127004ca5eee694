#pragma once
// The driver's coordinate space. In graphics mode it is the 640x350 screen itself; in text mode it
// is 640x200 with each character cell 8x8, so positions move in steps of 8.

#include <cstdint>

#include "platform/pc/machine.h"

namespace mouse {

constexpr uint32_t kVideoModeByte = 0x449;  // 0040:0049, the BIOS video mode
constexpr int kScreenWidth = 640;            // host pointer and graphics screen, pixels
constexpr int kScreenHeight = 350;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kCellSize = 8;  // a text cell in driver coordinates

inline uint8_t VideoMode(pc::Machine& m) { return m.Shared().low[kVideoModeByte]; }
inline bool IsTextMode(uint8_t mode) { return mode <= 3 || mode == 7; }

struct VirtualScreen {
  bool text;
  int maxX, maxY;
};

inline VirtualScreen ScreenOf(uint8_t mode) {
  if (IsTextMode(mode)) return {true, kTextColumns * kCellSize - 1, kTextRows * kCellSize - 1};
  return {false, kScreenWidth - 1, kScreenHeight - 1};
}

}  // namespace mouse
