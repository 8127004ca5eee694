#pragma once
// A worked answer for each set-up: the corners to put pieces at, worked out by hand from the
// set-ups' target rules (set-up 22 is solved as it starts).

#include <cstdint>
#include <vector>

namespace quz4_test {

struct Placement {
  int piece;
  int16_t x, y;
};

const std::vector<Placement>& Solution(int setup);

}  // namespace quz4_test
