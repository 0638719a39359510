#pragma once

#include <string>
#include <string_view>

namespace pawforge {

// " " + text centred in 40 characters of "-" + " "; an odd fill puts the extra
// "-" on the right. Width counts characters (UTF-8 code points), not bytes.
std::string heading_line(std::string_view text);

// Logs an empty line, the heading line and an empty line at INFO under
// "pawforge::gameloop".
void log_heading(std::string_view text);

}  // namespace pawforge
