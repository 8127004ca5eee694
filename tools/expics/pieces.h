#pragma once
// The pictures of the pieces exercise, "k1.pcx" to "k23.pcx": for each set-up the pieces drawn
// at their start corners, from which the exercise cuts them, and the gaps they belong in, with
// what around each gap tells which piece fits. The background and the gaps are colour 0
// (kBackground), which the exercise shows light grey and through which a moved piece shows its
// own colours.

#include <vector>

#include "tools/expics/canvas.h"

namespace expics {

inline constexpr int kSetupCount = 23;

struct PiecesSetup {
  int w = 0, h = 0;  // of every piece
  Point badge;       // where the exercise shows "pm.pcx", "okey.pcx" and "nokey.pcx"
  std::vector<Point> starts;
};

const PiecesSetup& Setup(int number);  // 1..kSetupCount
Canvas PiecesPicture(int number);

}  // namespace expics
