#include "gameloop/gameloop.hpp"
#include "startup/game_info.hpp"
#include "support/desktop_session.hpp"
#include "support/heap_behaviour.hpp"
#include "support/no_display.hpp"
#include "support/scoped_environment.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The engine's start-up, not the program on it, puts the heap setting in
// effect. The child builds a real Gameloop and reports what its heap does;
// a fresh process each time, since nothing undoes the setting.
TEST(GameloopStartDeathTest, PutsTheHeapSettingInEffect) {
#if !defined(PAWFORGE_TEST_GLIBC_HEAP)
  GTEST_SKIP() << "only glibc's own allocator has the setting";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const argv[] = {"game"};
  const pawforge::GameInfo info{
      .package_name = "heaptest",
      .display_name = "Heap Test",
      .base_width = 160,
      .base_height = 90,
      .default_scale = 1,
      .texture_filtering = false,
      .upscale = false,
      .default_fullscreen = false,
      .default_interpolate = false,
      .kiosk = false,
  };
  // Beside a desktop session whose socket never answers, which reports a
  // start-up that reached it. The child runs this test again from its start
  // and drops the session it made there: that puts back the environment it
  // was started with, which names this process's session.
  std::optional<pawforge_test::DesktopSession> session;
  session.emplace(pawforge_test::WaylandDisplayForm::Absolute);
  EXPECT_EXIT(
      {
        session.reset();
        // A start-up that waits on the session's socket ends here, and the
        // session says why when the test ends.
        ::alarm(100);
        // Drawn off screen, sounding into OpenAL Soft's null output, and
        // with no display, so that a failure's message box fails at once.
        // Set in the child alone, before the engine starts a thread, and
        // never put back: the child ends in _exit, which runs no destructor.
        // The empty runtime folder goes with the block, once the engine
        // stands.
        std::optional<pawforge_test::ScopedEnvironment> environment;
        std::optional<pawforge::Gameloop> gameloop;
        {
          const pawforge_test::NoDisplay no_display;
          environment.emplace(no_display.variables_to_set({"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"}),
                              pawforge_test::NoDisplay::variables_to_unset());
          gameloop.emplace(info, 1, argv);
        }
        std::fputs(pawforge_test::heap_behaviour().c_str(), stderr);
        std::fflush(stderr);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), std::string("^") + pawforge_test::HEAP_AS_SET + "$");
#endif
}

}  // namespace
