#pragma once
// The badge every exercise shows while the child works ("pm.pcx"), and the success and failure
// pictures shown in its place after the check ("okey.pcx", "nokey.pcx"). All three have the
// size below, so each covers the one before it.

#include "tools/expics/canvas.h"

namespace expics {

inline constexpr int kBadgeWidth = 120, kBadgeHeight = 40;

Canvas WorkBadge();
Canvas SuccessBadge();
Canvas FailureBadge();

}  // namespace expics
