/*
 * Converts outlines in Hershey units, y downwards, into integer glyph steps with y upwards, and
 * builds new outlines from existing ones. The composing functions return outlines, so their
 * results can be composed again or passed to ToGlyph; rounding to font units happens only there.
 */
#include "tools/fontmaker/outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/fontmaker/error.h"

namespace fontmaker {
namespace {

// Between the dots' centres and the base's middle.
constexpr double kDotHalfSpacing = 4;
// From the base's highest point up to the dots' centres.
constexpr double kDotRise = 4;

int Rounded(double hershey, Scale scale) { return int(std::lround(hershey * scale.num / scale.den)); }

// Starts inside out, so the first point sets all four sides, and left still greater than right
// means there were no points.
struct Box {
  double left = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  double top = std::numeric_limits<double>::max();  // y downwards: the smallest y
  double bottom = std::numeric_limits<double>::lowest();
};

Box Bounds(const Outline& outline) {
  Box box;
  for (const Polyline& stroke : outline.strokes)
    for (const Point& p : stroke) {
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.top = std::min(box.top, p.y);
      box.bottom = std::max(box.bottom, p.y);
    }
  if (box.left > box.right) throw Error("a glyph to compose from has no strokes");
  return box;
}

Polyline Moved(const Polyline& stroke, double dx, double dy) {
  Polyline moved;
  for (const Point& p : stroke) moved.push_back({p.x + dx, p.y + dy});
  return moved;
}

}  // namespace

Glyph ToGlyph(const Outline& outline, Scale scale) {
  Glyph glyph;
  glyph.width = Rounded(outline.right - outline.left, scale);
  for (const Polyline& stroke : outline.strokes) {
    // Marks where this stroke begins, so its first point is a Move and is kept even if the
    // previous stroke ended there.
    const size_t start = glyph.steps.size();
    for (const Point& p : stroke) {
      // With scale 2/1, a capital's top at y -12 gives (9 + 12) * 2 = 42, and the baseline, y 9,
      // gives 0.
      const Step step{glyph.steps.size() == start ? StepOp::Move : StepOp::Draw, Rounded(p.x - outline.left, scale),
                      Rounded(kHersheyBaseline - p.y, scale)};
      const bool samePoint = glyph.steps.size() > start && glyph.steps.back().dx == step.dx && glyph.steps.back().dy == step.dy;
      if (!samePoint) glyph.steps.push_back(step);
    }
    if (glyph.steps.size() == start + 1) glyph.steps.push_back({StepOp::Draw, glyph.steps.back().dx, glyph.steps.back().dy});
  }
  return glyph;
}

Outline WithDotsAbove(const Outline& base, const Outline& dot) {
  const Box baseBox = Bounds(base);
  const Box dotBox = Bounds(dot);
  const double middle = (baseBox.left + baseBox.right) / 2;
  // A base top of -12 and a dot spanning y 7..9 give dy = -12 - 4 - 8 = -24, which puts the dot's
  // centre at -16.
  const double dy = baseBox.top - kDotRise - (dotBox.top + dotBox.bottom) / 2;
  // The copy keeps the base's margins, so the dots do not change the advance.
  Outline composed = base;
  for (const double side : {-kDotHalfSpacing, kDotHalfSpacing}) {
    const double dx = middle + side - (dotBox.left + dotBox.right) / 2;
    for (const Polyline& stroke : dot.strokes) composed.strokes.push_back(Moved(stroke, dx, dy));
  }
  return composed;
}

Outline ScaledAboutBaseline(const Outline& base, double k) {
  Outline scaled{base.left * k, base.right * k, {}};
  for (const Polyline& stroke : base.strokes) {
    Polyline s;
    // At k 0.5 a point at y -12 goes to 9 - 10.5 = -1.5, while y 9 stays.
    for (const Point& p : stroke) s.push_back({p.x * k, kHersheyBaseline + (p.y - kHersheyBaseline) * k});
    scaled.strokes.push_back(s);
  }
  return scaled;
}

}  // namespace fontmaker
