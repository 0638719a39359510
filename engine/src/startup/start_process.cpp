#include "startup/start_process.hpp"

#include "base/log.hpp"
#include "base/panic.hpp"
#include "startup/engine_logger.hpp"
#include "startup/heading.hpp"
#include "startup/heap_settings.hpp"
#include "startup/help_text.hpp"
#include "startup/standard_streams.hpp"
#include "startup/terminate_report.hpp"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace pawforge {
namespace {

constexpr std::string_view TARGET = "pawforge::gameloop";

LaunchChoices read_command_line_or_exit(const GameInfo& info, const std::vector<std::string>& arguments) {
  auto choices = read_command_line(arguments, info);
  if (!choices) {
    show_help_text(choices.error().text);
    std::exit(1);
  }
  return *choices;
}

void log_engine_banner() {
  log_heading("🐶 PAWFORGE Game Engine 🐶");
  SDL_version version;
  SDL_GetVersion(&version);
  PF_LOG_INFO(TARGET, "Starting SDL version {}.{}.{}", version.major, version.minor, version.patch);
}

}  // namespace

LaunchChoices start_process(const GameInfo& info, int argc, const char* const argv[], MessageBoxShow show_box) {
  // Before anything opens a file, a socket or a connection, which could
  // otherwise take the number of a closed standard stream.
  settle_standard_streams();
  // Its place among these steps does not matter: the setting governs the
  // frees that come after it, and none of the steps frees a block large
  // enough to move glibc's thresholds. It comes before the rest so that the
  // rest of the process runs under it.
  apply_heap_settings();
  // Before anything else shows: an empty name ends the process with the
  // platform's plain report (the engine's is not in place yet) and nothing
  // more, not a refused logger's line, the help or the banner.
  if (info.package_name.empty()) {
    fatal("Package name cannot be empty.");
  }
  // Before the banner, the first record that start-up logs.
  install_engine_logger(info.package_name);
  // Before the command line, whose help and option errors show in the box.
  install_message_box(show_box);
  // The two reports must be in place before the command line, which raises
  // a fatal error on a fault in its own option table, and before the
  // subsystems are built. Between the check and here nothing raises a fatal
  // error or throws, short of running out of memory.
  install_panic_hook();
  install_terminate_report();
  const LaunchChoices choices = read_command_line_or_exit(info, program_arguments(argc, argv));
  // After the command line, so that a run that shows the help shows nothing
  // else.
  log_engine_banner();
  return choices;
}

}  // namespace pawforge
