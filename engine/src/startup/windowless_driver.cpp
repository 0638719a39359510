/*
 * A non-empty hint means the offscreen driver was asked for.
 */
#include "startup/windowless_driver.hpp"

namespace pawforge {

bool is_unasked_windowless_driver(std::string_view driver, std::string_view hint) {
  return hint.empty() && driver == "offscreen";
}

}  // namespace pawforge
