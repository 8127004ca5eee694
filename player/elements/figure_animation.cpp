/*
 * Animates a wire figure by flipping between two screen pages, drawing and erasing it in XOR so
 * that the background survives. Each step is computed from the starting points, which stay
 * untouched until the loop ends, so rounding errors do not add up. The pages and the points last
 * drawn on them must stay paired, or an erase would miss its figure.
 */
#include "player/elements/figure_animation.h"

#include <array>

#include "platform/graph/graph.h"
#include "player/drawing/point_transforms.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/screen/screen_files.h"

namespace player {

namespace {

using toolkit::AsReal48;

rtl::Real48 Real(double d) { return rtl::ToReal48Saturating(d); }
double Value(rtl::Real48 r) { return rtl::ToDouble(r); }

// The quantities of one step, each held as the 6-byte real holds it.
struct StepSizes {
  double tx, ty, tz;  // translation
  double az, ay, ax;  // angles
  double sx, sy, sz;  // growth of the scale factors
};

StepSizes StepSizesOf(const FigureMotionRecord& m) {
  // The step count must be above 0. A factor of 2 over 4 steps grows by 0.25 a step: 1.25, 1.5,
  // 1.75, 2.
  const double s = m.steps;
  const auto per = [s](double total) { return AsReal48(total / s); };
  const auto growth = [&](rtl::Real48 factor) { return per(AsReal48(Value(factor) - 1.0)); };
  return {per(m.tx), per(m.ty), per(m.tz), per(Value(m.az)), per(Value(m.ay)), per(Value(m.ax)),
          growth(m.sx), growth(m.sy), growth(m.sz)};
}

Point3D Transformed(WorldPoint3 p, const FigureMotionRecord& m, const StepSizes& d, int i) {
  const Point3D centre{m.cx, m.cy, m.cz};
  const auto times = [i](double step) { return Real(AsReal48(i * step)); };
  const auto factor = [i](double growth) { return Real(AsReal48(1.0 + AsReal48(i * growth))); };
  // The whole offset is truncated, not the step: a translation of 10 over 4 steps moves by 2, 5, 7
  // and 10.
  const auto offset = [i](double step) { return Real(rtl::TruncSaturating(AsReal48(i * step))); };
  Point3D q = ScaleAboutCentre3D({p.x, p.y, p.z}, centre, factor(d.sx), factor(d.sy), factor(d.sz));
  q = TransformPoint3D(q, centre, times(d.az), times(d.ay), times(d.ax));
  return ShiftPoint3D(q, offset(d.tx), offset(d.ty), offset(d.tz));
}

}  // namespace

void AnimateFigure(PointGraph& graph, const FigureMotionRecord& motion) {
  const int steps = motion.steps;
  const StepSizes d = steps > 0 ? StepSizesOf(motion) : StepSizes{};
  // The figure last drawn on each page.
  std::array<GraphPoints, 2> drawn{};
  drawn[0] = graph.points;
  const auto draw = [&](int page) { DrawWireShape(drawn[page], graph.edges, graph.count, graph::kXorMode); };

  // Page 1 receives the page without the figure; page 0 keeps it.
  DrawPointGraph(graph, graph::kXorMode);
  toolkit::CopyFrontPageToBack();
  DrawPointGraph(graph, graph::kXorMode);
  graph::SetActivePage(1);
  int p = 1;
  for (int i = 1; i <= steps; ++i) {
    for (int j = 0; j < graph.count; ++j) {
      const Point3D q = Transformed(graph.points[j], motion, d, i);
      drawn[p][j] = {q.x, q.y, q.z};
    }
    draw(p);
    graph::SetVisualPage(p);
    p = 1 - p;
    graph::SetActivePage(p);
    // The page now hidden still carries its older figure; drawing that again in XOR removes it
    // before the next step.
    draw(p);
    // p is 1 when page 0 has just been shown. An odd count above 1 ends here, on page 0: with 3
    // steps the last figure is that of step 2.
    if (p == 1 && i == steps - 1) break;
  }
  // The points must be those on page 0 before the XOR drawing below, which works on that page.
  graph.points = drawn[0];
  graph::SetVisualPage(0);
  graph::SetActivePage(0);
  DrawPointGraph(graph, graph::kXorMode);
}

}  // namespace player
