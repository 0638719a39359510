#include "startup/windowless_driver.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct DriverCase {
  std::string name;
  std::string driver;
  std::string hint;
  bool refused;
};

void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

class WindowlessDriver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(WindowlessDriver, IsRefusedUnlessTheHintNamesIt) {
  const DriverCase& c = GetParam();
  EXPECT_EQ(pawforge::is_unasked_windowless_driver(c.driver, c.hint), c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowlessDriver,
    ::testing::Values(DriverCase{"offscreen_unasked", "offscreen", "", true},
                      DriverCase{"dummy_unasked", "dummy", "", true},
                      DriverCase{"window_driver_unasked", "x11", "", false},
                      DriverCase{"offscreen_asked", "offscreen", "offscreen", false},
                      DriverCase{"asked_in_other_case", "offscreen", "OffScreen", false},
                      DriverCase{"asked_in_a_list", "offscreen", "x11,wayland,offscreen", false},
                      DriverCase{"list_without_it", "offscreen", "x11,wayland", true},
                      DriverCase{"other_windowless_asked", "dummy", "offscreen", true},
                      DriverCase{"longer_name_asked", "offscreen", "offscreen2,x11", true},
                      DriverCase{"shorter_name_asked", "offscreen", "off", true}),
    [](const ::testing::TestParamInfo<DriverCase>& param) { return param.param.name; });

}  // namespace
