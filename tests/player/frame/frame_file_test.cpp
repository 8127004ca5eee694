// Opening frame files and reading their headers.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/rtl/files.h"
#include "platform/rtl/io_result.h"
#include "player/frame/frame_file.h"
#include "tests/player/player_fixture.h"

namespace {

using player::FrameHeader;
using player::FrameStream;
using toolkit::ObliqueProjection;
using toolkit::ViewState;

using FrameFile = player_test::PlayerTest;

// Scales such as 2.5 and 1/512 convert from Real48 to double without rounding, so the tests can
// compare them exactly.
double Scale() { return rtl::ToDouble(ViewState.Scale); }

// One header fills three globals: FrameHeader, ViewState and ObliqueProjection. Origin, scale,
// angle and factor differ here from the defaults the next test expects, so a field that was not
// read shows up.
TEST_F(FrameFile, HeaderSetsTheView) {
  PutFrame("A.FRM",
           "version 3\norigin 100 -50\nscale 2.5\noblique-angle 0\noblique-factor 1\nreserved 01 02\n"
           "colour 4\n");
  EXPECT_EQ(RunShow([] {
              ASSERT_TRUE(player::OpenFrameStream("A.FRM"));
              player::ReadFrameHeader();
              EXPECT_EQ(FrameHeader.Version, 3);
              EXPECT_EQ(ViewState.OriginX, 100);
              EXPECT_EQ(ViewState.OriginY, -50);
              EXPECT_EQ(Scale(), 2.5);
              // The scale again as 8.8 fixed point: 2.5 * 256 = 640.
              EXPECT_EQ(ViewState.FixedScale, 640);
              EXPECT_EQ(FrameHeader.ObliqueAngle, 0);
              // Depth straight to the right at full length.
              EXPECT_EQ(ObliqueProjection.ObliqueCos, 256);
              EXPECT_EQ(ObliqueProjection.ObliqueSin, 0);
              EXPECT_EQ(ObliqueProjection.ObliqueFactor, 256);
              EXPECT_EQ(FrameHeader.Reserved[0], 1);
              EXPECT_EQ(FrameHeader.Reserved[1], 2);
              // The header has to be consumed whole, because the commands are read from wherever
              // it leaves the stream.
              EXPECT_EQ(FrameStream.Pos(), player::kCommandStreamStart);
            }),
            0);
}

// An empty text still assembles to a full header holding the defaults, so nothing of A.FRM's
// origin, scale or angle may survive in the shared view.
TEST_F(FrameFile, TheSecondHeaderReplacesTheFirst) {
  PutFrame("A.FRM", "origin 7 8\nscale 2\noblique-angle 90\n");
  PutFrame("B.FRM", "");
  EXPECT_EQ(RunShow([] {
              ASSERT_TRUE(player::OpenFrameStream("A.FRM"));
              player::ReadFrameHeader();
              FrameStream.Close();
              ASSERT_TRUE(player::OpenFrameStream("B.FRM"));
              player::ReadFrameHeader();
              EXPECT_EQ(ViewState.OriginX, 0);
              EXPECT_EQ(ViewState.OriginY, 0);
              EXPECT_EQ(Scale(), 1.0);
              EXPECT_EQ(ViewState.FixedScale, 256);
              // Rounded, not cut off: 0.8660 * 256 = 221.7 gives 222, and 0.3 * 256 = 76.8 gives
              // 77.
              EXPECT_EQ(ObliqueProjection.ObliqueCos, 222);  // 30 degrees
              EXPECT_EQ(ObliqueProjection.ObliqueFactor, 77);  // 0.3
            }),
            0);
}

// The three files are read in one show because the view outlives each file: every step checks what
// the earlier ones left in it.
TEST_F(FrameFile, AShortFileKeepsWhatItDoesNotHoldWhole) {
  PutFrame("FULL.FRM", "version 4\norigin 5 6\nscale 2\n");
  PutFrame("SHORT.FRM", "origin 1 2\nscale 3\ncut 19\n");  // 11 bytes: Version, OriginX, OriginY, 5 of Scale
  PutFrame("EMPTY.FRM", "no-header\n");
  EXPECT_EQ(RunShow([] {
              ASSERT_TRUE(player::OpenFrameStream("FULL.FRM"));
              player::ReadFrameHeader();
              FrameStream.Close();
              ASSERT_TRUE(player::OpenFrameStream("SHORT.FRM"));
              player::ReadFrameHeader();
              EXPECT_EQ(ViewState.OriginX, 1);
              EXPECT_EQ(ViewState.OriginY, 2);
              // Only five of the scale's six bytes are there, so the 3 is not taken and the 2 from
              // FULL.FRM stays.
              EXPECT_EQ(Scale(), 2.0);
              FrameStream.Close();
              ASSERT_TRUE(player::OpenFrameStream("EMPTY.FRM"));
              player::ReadFrameHeader();
              // A file without a single byte replaces nothing: the origin is still SHORT.FRM's and
              // the scale FULL.FRM's.
              EXPECT_EQ(ViewState.OriginX, 1);
              EXPECT_EQ(Scale(), 2.0);
              player::SetDefaultView();
              EXPECT_EQ(ViewState.OriginX, 0);
              EXPECT_EQ(ViewState.OriginY, 0);
              EXPECT_EQ(Scale(), 1.0);
              EXPECT_EQ(ViewState.FixedScale, 256);
            }),
            0);
}

TEST_F(FrameFile, AScaleThatIsNoViewScaleIsTakenAsOne) {
  struct Case {
    const char* scale;
    double taken;
  };
  // The limit follows from the 8.8 copy: 1/512 * 256 = 0.5 still rounds up to 1, while 0.001 * 256
  // = 0.256 would round to 0. The hex case gives the six stored bytes themselves; exponent byte
  // 255 stands for 2^(255 - 129), about 8.5e37.
  const Case cases[] = {
      {"0", 1.0},
      {"-2", 1.0},
      {"0.001", 1.0},             // below 1/512: its 8.8 copy would be 0
      {"0.001953125", 1.0 / 512},  // 1/512 itself
      {"hex:ff0000000000", 1.0},   // the largest exponent, still a number: kept
      {"0.5", 0.5},
  };
  for (const Case& c : cases) {
    PutFrame("S.FRM", std::string("scale ") + c.scale + "\n");
    // A failed ASSERT in the lambda leaves just the lambda; these zeros then fail the checks
    // below, since no case expects a scale of 0.
    double scale = 0;
    int16_t fixed = 0;
    ASSERT_EQ(RunShow([&] {
                ASSERT_TRUE(player::OpenFrameStream("S.FRM"));
                player::ReadFrameHeader();
                scale = Scale();
                fixed = ViewState.FixedScale;
              }),
              0)
        << c.scale;
    // The huge scale is checked by its size alone; its taken value is not used.
    if (std::string(c.scale).starts_with("hex:")) {
      EXPECT_GT(scale, 1e30) << c.scale;
      continue;
    }
    EXPECT_EQ(scale, c.taken) << c.scale;
    EXPECT_GE(fixed, 1) << c.scale;
  }
}

TEST_F(FrameFile, OpenTestsItsOwnResultAndNeverWrites) {
  PutFrame("A.FRM", "colour 4\n");
  // This replaces all permissions, so an open that asked for write access would be refused to an
  // ordinary user.
  std::filesystem::permissions(Folder() / "A.FRM", std::filesystem::perms::owner_read);
  EXPECT_EQ(RunShow([] {
              rtl::File missing;
              rtl::Assign(missing, "NONE.DAT");
              rtl::Reset(missing, 1);  // its error is left pending
              EXPECT_TRUE(player::OpenFrameStream("A.FRM"));  // write-protected, opened all the same
              // The error left by the missing file neither made the open fail nor is still pending
              // after it.
              EXPECT_EQ(rtl::IOResult(), 0);
              FrameStream.Close();
              EXPECT_FALSE(player::OpenFrameStream("NONE.FRM"));
              // The explicit length 7 keeps the zero byte and the X. A name cut at the zero would
              // find the existing A.FRM and open it.
              EXPECT_FALSE(player::OpenFrameStream(std::string("A.FRM\0X", 7)));  // a name the host cannot take
              // A name far too long for the host must come back as false, not as an exception out
              // of the show.
              EXPECT_FALSE(player::OpenFrameStream("C:\\" + std::string(5000, 'x')));
            }),
            0);
}

}  // namespace
