#pragma once

// Tests that open a window or a GL context on X call this first: the test
// script starts a private Xvfb and names it in PAWFORGE_TEST_DISPLAY, while
// every other test runs with no display so that message boxes fail at once.

#include <gtest/gtest.h>

#include <cstdlib>

namespace pawforge_test {

inline void use_test_display() {
  const char* display = std::getenv("PAWFORGE_TEST_DISPLAY");
  ASSERT_NE(display, nullptr) << "PAWFORGE_TEST_DISPLAY is not set: run the tests through scripts/run-tests.sh";
  ASSERT_EQ(setenv("DISPLAY", display, 1), 0);
}

}  // namespace pawforge_test
