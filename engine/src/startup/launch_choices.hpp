#pragma once

// The engine's command line and the four run-time choices settled from it
// and the game's defaults.

#include "startup/command_line.hpp"
#include "startup/game_info.hpp"

#include <array>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pawforge {

inline constexpr std::array<OptionSpec, 6> ENGINE_OPTIONS{{
    {"help", "", false, "", "Show this help"},
    {"fullscreen", "f", false, "", "Run in fullscreen mode"},
    {"window", "w", false, "", "Run in windowed mode"},
    {"interpolate", "", true, "FPS_LIMIT",
     "Unlock display framerate from logic and enable frame interpolation for alternate refresh rates or Variable "
     "Refresh Rate displays. Upper framerate limit is determined by FPS_LIMIT (default 120, use 0 to disable). Do "
     "*not* use with a fixed refresh rate equal to game's logic rate!"},
    {"no-interpolate", "", false, "",
     "Force disable frame interpolation and lock display rate to logic rate. Use with a fixed refresh rate equal to "
     "game's refresh rate."},
    {"kiosk", "", false, "",
     "Enable kiosk mode, which forces fullscreen and disables closing the window. Note that the user may still be "
     "able to close the program depending on your operating environment's global shortcuts."},
}};

inline constexpr std::string_view PARSE_FAILED_BRIEF = "Command parsing failed. Run without options to use defaults.";
inline constexpr std::string_view HELP_BRIEF = "Commandline Parameters Help";

// Display frames per second when "interpolate" has no usable value.
inline constexpr double DEFAULT_FPS_LIMIT = 120.0;
// The lowest usable cap, in display frames per second. A lower one would hold
// a single frame for seconds to ages, spinning and deaf to close requests
// meanwhile, or give a frame length no duration can hold.
inline constexpr double LOWEST_FPS_LIMIT = 1.0;

struct LaunchChoices {
  // Handed to the renderer; kiosk mode forces fullscreen on its own.
  bool fullscreen = false;
  bool interpolate = false;
  // Absent: no cap.
  std::optional<double> fps_limit;
  bool kiosk = false;

  bool operator==(const LaunchChoices&) const = default;
};

// The value of "interpolate" as a display-rate cap: a decimal number or
// "inf"; 0 means no cap. Anything else, and a value below LOWEST_FPS_LIMIT or
// NaN (which give no usable frame length), means the default cap.
std::optional<double> settle_fps_limit(const std::optional<std::string>& value);

LaunchChoices settle_launch_choices(const ParsedOptions& options, const GameInfo& info);

// The help text to show before the process exits with code 1.
struct HelpExit {
  std::string text;
};

// The arguments after the program's own name.
std::vector<std::string> program_arguments(int argc, const char* const argv[]);

// `arguments` excludes the program's own name. A parse error or "help" gives
// the text of the help box instead of the choices.
std::expected<LaunchChoices, HelpExit> read_command_line(std::span<const std::string> arguments,
                                                         const GameInfo& info);

}  // namespace pawforge
