// Damaged and hostile frames with figures, animations, morphs and moving images: every cut of a
// frame ends its stream, and extreme operands and the largest graphs end cleanly with the record
// after them reached.

#include <gtest/gtest.h>

#include <string>

#include "player/drawing/drawing_state.h"
#include "tests/player/elements/elements_fixture.h"
#include "tools/frameasm/assembler.h"

namespace {

using namespace player;

// Runs animation records at their limits through the interpreter with animate set, where
// RunAnimated already expects exit code 0 and a stream read to its size. The tests add what that
// cannot show: page 0 visible after a cut, or a last record that took effect. This frame serves
// the cuts.
constexpr const char* kAnimations = R"frame(colour 4
figure 100 100 0  200 100 0  150 150 30  edges 1-2 2-3 3-1
animate-figure 1 10 20 0  0.5 0.25 1  1.5 1 1  100 100 0  3
figure 300 100 0  400 100 0  edges 1-2
morph 2 1
figure 300 200 0  400 200 0  350 250 0  edges 1-3 3-2
colour 5
polygon 100 200 140 200 140 230 100 230
move-image 1 100 200 140 230  200 200  250 220  300 240
move-image 5 100 200 140 230  400 200
)frame";

class Hostile : public elements_test::ElementsTest {
 protected:
  // The marker goes last, so it is reached only if the records before it were read to their exact
  // ends. The result stays false when the frame cannot be opened, since the callback then never
  // runs.
  bool ReachesMarker(const std::string& text) {
    bool reached = false;
    RunAnimated(text + "fill-pattern 7\n", true, [&] { reached = FillPatternIndex == 7; });
    return reached;
  }
};

TEST_F(Hostile, EveryCutOfAFrameOfAnimationsEndsItsStreamOnPage0) {
  const size_t size = frameasm::Assemble(kAnimations).size();
  // size is unsigned, so the assembled frame must stay longer than 30 bytes or this bound wraps
  // round.
  for (size_t cut = 1; cut < size - 30; ++cut)
    RunAnimated(std::string(kAnimations) + "cut " + std::to_string(cut) + "\n", true, [] {
      EXPECT_EQ(ega::VisiblePageOffset(pc::M().Shared().ega), ega::kPage0);
    });
}

TEST_F(Hostile, ExtremeMotionsAndStepCountsEndAndTheFrameGoesOn) {
  const std::string figure = "figure 100 100 0  200 100 0  150 150 30  edges 1-2 2-3 3-1\n";
  // Every record acts on figure 1, registered just before it; a morph takes the figure record
  // after it as its target, even one without points.
  for (const char* record : {
           "animate-figure 1 32767 -32768 32767  1e30 -1e30 1e30  1e30 -1e30 0  32767 -32768 32767  1\n",
           "animate-figure 1 -32768 32767 0  0 0 0  -1e30 1e-30 1  -32768 32767 0  2\n",
           "animate-figure 1 5 5 5  0.1 0.1 0.1  1 1 1  0 0 0  2000\n",
           "morph 2000 1\nfigure 32767 -32768 32767  -32768 32767 -32768  edges 1-2\n",
           "morph 2 1\nfigure 32767 -32768 32767  -32768 32767 -32768  edges 1-2\n",
           "morph -32768 1\nfigure 0 0 0\n",
           "morph 3 1\nfigure\n",
       })
    EXPECT_TRUE(ReachesMarker(figure + record)) << record;
}

TEST_F(Hostile, TheLargestGraphIsDrawnAnimatedAndMorphed) {
  // 400 points on a ring, every pair joined: 79800 edges.
  std::string points;
  for (int i = 0; i < 400; ++i)
    points += " " + std::to_string(300 + (i * 37) % 200) + " " + std::to_string(100 + (i * 53) % 150) + " " +
              std::to_string(i % 50);
  std::string full = "word -32100 400\nbytes";
  // 400 * 399 / 2 = 79800 pairs fill 9975 bytes at a bit each; 9976 bytes hold 79808 bits.
  for (int i = 0; i < 9976; ++i) full += " ff";
  full += "\nword" + points + "\n";
  EXPECT_TRUE(ReachesMarker(full + "animate-figure 1 0 0 0 0 0 1 1 1 1 300 150 0 2\n"));
  EXPECT_TRUE(ReachesMarker("figure 0 0 0  10 10 0  edges 1-2\nmorph 2 1\n" + full));
}

TEST_F(Hostile, LongPathsAndPathsOffTheScreenEndAtTheirTerminator) {
  std::string path;
  // x runs from -30 to 669 and y from -20 to 379, past all four edges of the 640 by 350 page.
  for (int i = 0; i < 3000; ++i) path += " " + std::to_string(i % 700 - 30) + " " + std::to_string(i % 400 - 20);
  for (int kind : {0, 1, 5})
    EXPECT_TRUE(ReachesMarker("colour 5\npolygon 0 0 30 0 30 30 0 30\nmove-image " + std::to_string(kind) +
                              " 0 0 30 30" + path + "\n"))
        << kind;
  // Here the image's own rectangle passes the right and bottom edges, while its path stays on the
  // screen.
  EXPECT_TRUE(ReachesMarker("move-image 1 600 300 700 400 10 10 20 20\n"));
}

}  // namespace
