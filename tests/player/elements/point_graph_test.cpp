// Point graphs: the edge bits of the triangle, and figure records drawn through the oblique
// projection and registered in FigureList.

#include "player/elements/point_graph.h"

#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "player/drawing/figure_register.h"
#include "player/show/show_state.h"
#include "tests/player/elements/elements_fixture.h"

namespace {

using namespace player;
using elements_test::Screen;
using elements_test::OnlyRow;

TEST(EdgeBits, EachPairHasOneBitOfTheTriangleWhicheverWayItIsNamed) {
  struct Case {
    int i, j;
    size_t byte;
    uint8_t mask;
  };
  const Case cases[] = {
      {1, 2, 0, 0x40}, {2, 1, 0, 0x40}, {3, 1, 0, 0x20},       {2, 3, 0, 0x10},
      {4, 3, 0, 0x02}, {5, 1, 0, 0x01}, {400, 399, 9975, 0x80}, {1, 400, 9925, 0x20},
  };
  for (const Case& c : cases) {
    EdgeMatrix edges{};
    SetEdge(edges, c.i, c.j);
    EdgeMatrix expected{};
    expected[c.byte] = c.mask;
    EXPECT_EQ(edges, expected) << c.i << "-" << c.j;
    EXPECT_TRUE(HasEdge(edges, c.j, c.i));
    ClearEdge(edges, c.j, c.i);
    EXPECT_EQ(edges, EdgeMatrix{}) << c.i << "-" << c.j;
  }
  EXPECT_EQ(EdgeBytes(400), kEdgeMatrixBytes);
}

TEST(EdgeBits, APointWithItselfOrANumberBeyondTheGraphHasNoBit) {
  EdgeMatrix edges;
  edges.fill(0xFF);
  for (const auto& [i, j] : {std::pair{1, 1}, {7, 7}, {0, 1}, {1, 401}, {-3, 2}}) {
    EXPECT_FALSE(HasEdge(edges, i, j)) << i << "-" << j;
    ClearEdge(edges, i, j);
    SetEdge(edges, i, j);
  }
  EdgeMatrix full;
  full.fill(0xFF);
  EXPECT_EQ(edges, full);
  ClearEdges(edges);
  EXPECT_EQ(edges, EdgeMatrix{});
}

class PointGraphs : public elements_test::ElementsTest {};

TEST_F(PointGraphs, TwoPointsAreJoinedOnlyWhenTheirBitIsSet) {
  // Edge byte 40h joins points 1 and 2; 80h is the unused bit.
  EXPECT_TRUE(OnlyRow(Drawn("colour 4\nword -32100 2\nbytes 40\nword 100 100 0 200 100 0\n"), 100, 100, 200, 4));
  EXPECT_EQ(Drawn("colour 4\nword -32100 2\nbytes 80\nword 100 100 0 200 100 0\n").Lit(), 0);
}

TEST_F(PointGraphs, AGraphWithoutPointsReadsOneEdgeByteAndDrawsNothing) {
  RunFrame("word -32100 0\nbytes ff\nfill-pattern 7\n", [] {
    EXPECT_EQ(FigureList->Count(), 1);
    EXPECT_EQ(FillPatternIndex, 7);
    EXPECT_EQ(Page(ega::kPage0).Lit(), 0);
  });
}

TEST_F(PointGraphs, DepthMovesEachEnd26PixelsRightAnd15Up) {
  EXPECT_TRUE(OnlyRow(Drawn("figure 100 100 100  200 100 100  edges 1-2\n"), 85, 126, 226, 15));
  EXPECT_TRUE(OnlyRow(Drawn("figure 100 100 0  200 100 0  edges 1-2\n"), 100, 100, 200, 15));
}

TEST_F(PointGraphs, EachEdgeIsDrawnOnceInTheLineStyleAndCopyModeOverXor) {
  // A triangle's three edges; with XOR in force a twice-drawn edge would vanish.
  const Screen s = Drawn("colour 2\nfigure 100 100 0  200 100 0  150 150 0  edges 1-2 2-3 3-1 2-1\n");
  EXPECT_EQ(s.At(150, 100), 2);
  EXPECT_EQ(s.At(125, 125), 2);
  EXPECT_EQ(s.At(175, 125), 2);
  // The dashed pattern of line style 2 leaves gaps in the edge.
  const Screen dashed = Drawn("line-style 2 1\nfigure 100 100 0  200 100 0  edges 1-2\n");
  EXPECT_GT(dashed.Lit(), 0);
  EXPECT_LT(dashed.Lit(), 101);
}

TEST_F(PointGraphs, EveryFigureIsRegisteredWithItsPositionAndTheSettingsInForce) {
  RunFrame("colour 3\nline-style 3 3\nfigure 1 1 0  2 2 0  edges 1-2\ncolour 9\nfigure 5 5 0\n", [] {
    ASSERT_EQ(FigureList->Count(), 2);
    const auto* first = static_cast<const FigureEntry*>(FigureList->At(0));
    const auto* second = static_cast<const FigureEntry*>(FigureList->At(1));
    // After the header, the colour and line-style records and the opcode word.
    EXPECT_EQ(int(first->Position), 30 + 4 + 6 + 2);
    EXPECT_EQ(int(first->Colour), 3);
    EXPECT_EQ(int(first->LineStyle), graph::kUserLine);
    EXPECT_EQ(int(first->LineThickness), 3);
    EXPECT_EQ(int(second->Position), int(first->Position) + (2 + 1 + 12) + 4 + 2);  // its graph, colour 9, opcode
    EXPECT_EQ(int(second->Colour), 9);
    EXPECT_EQ(FigureList->CurrentPosition(), 2);
  });
}

}  // namespace
