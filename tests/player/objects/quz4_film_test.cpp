// QUZ4 started by a run-and-branch object on the player's screen, headless: the film shows the
// "well done" frame after scripted drags solve the set-up (exit code 75) and the "try again"
// frame after the child gives up (80). The drags are the pieces exercise's worked answers.

#include <gtest/gtest.h>

#include <string>

#include "tests/player/objects/show_folder.h"
#include "tests/support/quz4_fixture.h"

namespace objects_test {
namespace {

using testsupport::DefaultEgaColour;

constexpr int kWellDone = 2, kTryAgain = 4;

TEST(Quz4Film, SolvedGoesToWellDoneAndGivingUpToTryAgain) {
  struct Case {
    const char* what;
    int shown;
  };
  for (const Case c : {Case{"solved", kWellDone}, Case{"given up", kTryAgain}}) {
    ShowFolder show;
    quz4_test::WritePictures(show.Dir());
    show.Frame("START.FRM", "background 1\nrun-branch 1.0 0 0 20 \"QUZ4.EXE 1\" 75 \"WELL.FRM\" 80 \"AGAIN.FRM\"\n");
    show.Frame("WELL.FRM", "background " + std::to_string(kWellDone));
    show.Frame("AGAIN.FRM", "background " + std::to_string(kTryAgain));
    show.Film({"START.FRM"});
    // Both buttons decide; the viewer lets them go once the exercise has ended, as the control
    // loop waits for that before it reads the next key.
    quz4_test::Script script(1);
    if (c.shown == kWellDone)
      script.Solve().PressBoth().Wait(1500).Line("release left").Line("release right");
    else
      script.PressBoth().GiveUp().Wait(1500);
    script.Wait().Line("key PgDn").Wait(500).Shot("next").Line("type -");
    // The exercise starts once the player has shown its frame.
    const testsupport::ProgramResult r = show.Play("wait 500\n" + script.Text());
    EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.err;
    EXPECT_EQ(show.Shot("next").At(320, 175), DefaultEgaColour(c.shown)) << c.what;
  }
}

}  // namespace
}  // namespace objects_test
