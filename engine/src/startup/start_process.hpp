#pragma once

// The process's own start-up, in one place: everything that comes before
// the first subsystem is built.

#include "base/message_box.hpp"
#include "startup/game_info.hpp"
#include "startup/launch_choices.hpp"

namespace pawforge {

// Runs the process's start-up steps in their order: the standard streams
// (closed ones opened on /dev/null, SIGPIPE ignored), the heap setting, the
// check of the package name, the logger, the message box, the fatal report
// and the report of an uncaught exception, the command line and the banner.
// Returns the settled choices. `argv[0]` is the program's own name;
// `show_box` shows every message box from then on (a game's is
// `show_sdl_message_box`). An empty package name ends the process with the
// platform's plain fatal report; the help box, asked for or after an option
// error, ends it with exit code 1.
LaunchChoices start_process(const GameInfo& info, int argc, const char* const argv[], MessageBoxShow show_box);

}  // namespace pawforge
