/*
 * Runs pc::ReadSettings on a map in place of the process environment and checks defaults, accepted
 * values, refusals and the calendar arithmetic. Read answers null for a name the map lacks, so a
 * test lists just the variables it is about. A refusal arrives as pc::SettingsError, whose message
 * has to start with the variable's name.
 */
#include "platform/pc/settings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

pc::Settings Read(std::map<std::string, std::string> env) {
  // The pointers handed out lead into env, which Read holds by value, so they are good for this
  // call and no longer.
  return pc::ReadSettings([&](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

TEST(Settings, Defaults) {
  const pc::Settings s = Read({});
  EXPECT_EQ(s.display, pc::Display::WindowIfAny);
  EXPECT_EQ(s.renderer, pc::Renderer::Cheapest);
  EXPECT_EQ(s.scale, pc::Scale::Fit);
  EXPECT_EQ(Read({{"TAVOLIN_DISPLAY", ""}}).display, pc::Display::WindowIfAny);  // empty: unset
  EXPECT_EQ(s.graceMs, 10000u);
  EXPECT_EQ(s.emsKb, 1024u);
  EXPECT_EQ(s.drives.at('C'), "/");
  EXPECT_TRUE(s.mouse);
  EXPECT_FALSE(s.printer.command);
  EXPECT_EQ(s.printer.path, "lpt1.prn");
}

TEST(Settings, GoodValues) {
  const pc::Settings s = Read({{"TAVOLIN_DISPLAY", "window"},
                               {"TAVOLIN_RENDERER", "software"},
                               {"TAVOLIN_SCALE", "integer"},
                               {"TAVOLIN_DRIVES", "c=/,D=/srv/films"},
                               {"TAVOLIN_EMS_KB", "0"},
                               {"TAVOLIN_MOUSE", "none"},
                               {"TAVOLIN_START", "2000-02-29 23:59:59"},
                               {"TAVOLIN_DISK_FREE", "C=123456"},
                               {"TAVOLIN_PRINTER", "cmd:lpr -P dot"}});
  EXPECT_EQ(s.display, pc::Display::Window);
  EXPECT_EQ(s.renderer, pc::Renderer::Software);
  EXPECT_EQ(s.scale, pc::Scale::Integer);
  EXPECT_EQ(s.drives.at('D'), "/srv/films");
  EXPECT_EQ(s.emsKb, 0u);
  EXPECT_FALSE(s.mouse);
  // 2000 is a leap year because 400 divides it; the refused 29 February below is in 1995, which is
  // not.
  EXPECT_EQ(s.start->day, 29);
  EXPECT_EQ(s.diskFree.at('C'), 123456u);
  EXPECT_EQ(s.printer.argv, (std::vector<std::string>{"lpr", "-P", "dot"}));
}

TEST(Settings, HostileValuesAreRefusedNamingTheVariable) {
  // One variable per map, so env.begin() is the value under test.
  const std::map<std::string, std::string> bad[] = {
      {{"TAVOLIN_DISPLAY", "tv"}},
      {{"TAVOLIN_RENDERER", "GPU"}},
      {{"TAVOLIN_SCALE", "2"}},
      {{"TAVOLIN_SCRIPT_GRACE_MS", "-1"}},
      {{"TAVOLIN_SCRIPT_GRACE_MS", "99999999999999999999999"}},
      {{"TAVOLIN_DRIVES", "C=relative"}},
      {{"TAVOLIN_DRIVES", "C=/,C=/tmp"}},
      {{"TAVOLIN_DRIVES", "1=/"}},
      {{"TAVOLIN_EMS_KB", "65536"}},
      {{"TAVOLIN_EMS_KB", "12x"}},
      {{"TAVOLIN_MOUSE", "maybe"}},
      {{"TAVOLIN_START", "1995-02-29 09:00:00"}},
      {{"TAVOLIN_START", "1979-12-31 09:00:00"}},
      {{"TAVOLIN_START", "1995-09-01 9:00:00"}},
      {{"TAVOLIN_DISK_FREE", "C="}},
      {{"TAVOLIN_PRINTER", "lpt1"}},
      {{"TAVOLIN_PRINTER", "cmd:"}},
  };
  for (const auto& env : bad) {
    try {
      Read(env);
      ADD_FAILURE() << env.begin()->first << "=" << env.begin()->second << " was taken";
    } catch (const pc::SettingsError& e) {
      // rfind with position 0 can match at the very start only, which makes this a prefix test.
      EXPECT_EQ(std::string(e.what()).rfind(env.begin()->first + ": ", 0), 0u) << e.what();
    }
  }
}

TEST(Settings, Calendar) {
  EXPECT_EQ(pc::DaysSince1980(1980, 1, 1), 0);
  EXPECT_EQ(pc::DaysSince1980(1981, 1, 1), 366);
  int y, mo, d;
  // Day 59 is 29 February 1980 and 60 is 1 March; 365 and 366 are the two sides of the first New
  // Year; 5722 is 1 September 1995.
  for (int days : {0, 59, 60, 365, 366, 5722, 40000}) {
    pc::DateFromDays(days, y, mo, d);
    EXPECT_EQ(pc::DaysSince1980(y, mo, d), days);
  }
}

}  // namespace
