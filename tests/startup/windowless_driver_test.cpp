/*
 * Checks is_unasked_windowless_driver over six driver and hint pairs. Offscreen or dummy under an
 * empty hint is refused, while a window driver, or any driver the hint names, is not.
 */
#include "startup/windowless_driver.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct DriverCase {
  std::string name;
  std::string driver;
  std::string hint;
  // The answer is_unasked_windowless_driver is expected to give for this pair.
  bool refused;
};

// Lets a failure name the case rather than dump its fields.
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

class WindowlessDriver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(WindowlessDriver, IsRefusedOnlyWhenNoDriverWasAskedFor) {
  const DriverCase& c = GetParam();
  EXPECT_EQ(pawforge::is_unasked_windowless_driver(c.driver, c.hint), c.refused);
}

// SDL names its drivers in lower case, and under a non-empty hint chooses
// only one that the hint names.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowlessDriver,
    ::testing::Values(DriverCase{"offscreen_unasked", "offscreen", "", true},
                      DriverCase{"dummy_unasked", "dummy", "", true},
                      DriverCase{"window_driver_unasked", "x11", "", false},
                      DriverCase{"offscreen_asked", "offscreen", "offscreen", false},
                      DriverCase{"dummy_asked", "dummy", "dummy", false},
                      DriverCase{"window_driver_asked", "x11", "x11", false}),
    [](const ::testing::TestParamInfo<DriverCase>& param) { return param.param.name; });

}  // namespace
