#include "player/show/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Options {
  bool autoShow;
  int32_t autoDelay;
  int16_t startFrame;
};

Options Read(const std::vector<std::string>& options) {
  player::AutoShow = false;
  player::AutoDelay = 0;
  player::StartFrame = 0;
  player::ReadOptions(options);
  return {player::AutoShow, player::AutoDelay, player::StartFrame};
}

TEST(CommandLine, OptionsAndTheirNumbers) {
  struct Case {
    std::vector<std::string> options;
    bool autoShow;
    int32_t autoDelay;
    int16_t startFrame;
  };
  const Case cases[] = {
      {{}, false, 0, 0},
      {{"-t500"}, true, 500, 0},
      {{"-t0"}, true, 0, 0},                        // an unattended show without delay
      {{"-t"}, false, 0, 0},                        // nothing after the letter: interactive
      {{"-t", "500"}, false, 0, 0},                 // two parameters: the number is not an option
      {{"-t  250"}, true, 250, 0},                  // blanks before the number
      {{"-t+7"}, true, 7, 0},
      {{"-t$1F4"}, true, 500, 0},                   // hexadecimal
      {{"-t$ff"}, true, 255, 0},
      {{"-t500 "}, false, 0, 0},                    // nothing may follow
      {{"-t5x"}, false, 0, 0},
      {{"-t2147483648"}, false, 0, 0},              // beyond 32 bits
      {{"-t-2147483648"}, true, -2147483647 - 1, 0},
      {{"-T500"}, false, 0, 0},                     // letters are case-sensitive
      {{"t500", "x-t5"}, false, 0, 0},              // only parameters beginning with '-'
      {{"-x9", "-"}, false, 0, 0},
      {{"-t100", "-t200"}, true, 200, 0},           // the later one wins
      {{"-t100", "-tbad"}, false, 0, 0},
      {{"-k3"}, false, 0, 3},
      {{"-k-1"}, false, 0, -1},                     // 65535 as the film loop reads it
      {{"-k70000"}, false, 0, 4464},                // the low 16 bits
      {{"-k"}, false, 0, 0},
      {{"-k5", "-kfive"}, false, 0, 0},
      {{"-t50", "-k2"}, true, 50, 2},
  };
  for (const Case& c : cases) {
    const Options o = Read(c.options);
    std::string shown;
    for (const std::string& option : c.options) shown += "[" + option + "]";
    EXPECT_EQ(o.autoShow, c.autoShow) << shown;
    EXPECT_EQ(o.autoDelay, c.autoDelay) << shown;
    EXPECT_EQ(o.startFrame, c.startFrame) << shown;
  }
}

TEST(CommandLine, AnOptionIsCutTo80Characters) {
  // 78 blanks and then digits: only "5" of the number lies within the 80 characters.
  EXPECT_EQ(Read({"-t" + std::string(77, ' ') + "56"}).autoDelay, 5);
}

}  // namespace
