/*
 * Checks the order in which chained exit procedures run by letting each append to one shared
 * string. A procedure saves the current rtl::ExitProc when installed and puts it back when run, so
 * the chain is a linked list walked from the newest entry. ExitProc and ExitCode are globals,
 * hence the reset before each test.
 */
#include "platform/rtl/exit_chain.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/run_error.h"

namespace {

struct ExitChainTest : ::testing::Test {
  void SetUp() override {
    rtl::ExitProc = nullptr;
    rtl::ExitCode = 0;
    order.clear();
  }
  std::string order;
};

// A module's exit procedure as modules chain it.
struct Module {
  std::string name;
  std::string* order;
  std::function<void()> work;
  rtl::ExitProcedure saved;

  void Install() {
    saved = rtl::ExitProc;
    // Captures this, so the Module must stay at its address until the chain has run. The saved
    // procedure goes back before work(), so a Halt in work still leaves the older ones to run.
    rtl::ExitProc = [this] {
      rtl::ExitProc = saved;
      *order += name;
      if (work) work();
    };
  }
};

TEST_F(ExitChainTest, RunsInReverseOrderOfInstallation) {
  Module a{"a", &order, {}, {}}, b{"b", &order, {}, {}}, c{"c", &order, {}, {}};
  a.Install();
  b.Install();
  c.Install();
  rtl::RunExitChain();
  EXPECT_EQ(order, "cba");
  EXPECT_FALSE(rtl::ExitProc);
}

TEST_F(ExitChainTest, HaltInsideAnExitProcedureChangesTheCodeAndGoesOn) {
  Module a{"a", &order, [this] { order += "(" + std::to_string(rtl::ExitCode) + ")"; }, {}};
  Module b{"b", &order, [] { rtl::Halt(7); }, {}};
  a.Install();
  b.Install();
  rtl::ExitCode = 3;
  rtl::RunExitChain();
  // b halts with 7 before a runs, so a logs 7 and not the initial 3.
  EXPECT_EQ(order, "ba(7)");
  EXPECT_EQ(rtl::ExitCode, 7);
}

TEST_F(ExitChainTest, AStopBeforeTheSavedProcedureIsBackEndsTheChain) {
  Module a{"a", &order, {}, {}};
  a.Install();
  rtl::ExitProcedure saved = rtl::ExitProc;
  rtl::ExitProc = [&] {
    order += "b";
    rtl::RunError(201);  // before putting the saved procedure back
  };
  rtl::RunExitChain();
  EXPECT_EQ(order, "b");
  EXPECT_EQ(rtl::ExitCode, 201);
}

}  // namespace
