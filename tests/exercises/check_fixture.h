#pragma once
// The exercises' own functions run as the body of a program on a fresh machine with the
// graphics screen set, as the exercises call them; a body that stops the program (a range error
// of an array, an error stop) fails the test.

#include <gtest/gtest.h>

#include <functional>

#include "platform/graph/graph.h"
#include "tests/support/program_fixture.h"

namespace quz123_test {

class ExerciseCheckTest : public rtl_test::ProgramTest {
 protected:
  void RunOnScreen(const std::function<void()>& body) {
    const int exitCode = Run([&body] {
      int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
      graph::InitGraph(driver, mode, "");
      body();
    });
    EXPECT_EQ(exitCode, 0) << "the program stopped";
  }
};

}  // namespace quz123_test
