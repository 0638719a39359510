#include "startup/sdl_handles.hpp"
#include "startup/windowless_driver.hpp"
#include "support/child_process.hpp"
#include "support/desktop_session.hpp"
#include "support/no_display.hpp"
#include "support/scoped_environment.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>

namespace {

using pawforge::EventQueue;
using pawforge::SdlContext;
using pawforge::SdlSubsystem;

TEST(SdlSubsystemText, NamesTheStep) {
  EXPECT_EQ(pawforge::display_text(SdlSubsystem::Main), "Main");
  EXPECT_EQ(pawforge::display_text(SdlSubsystem::Event), "Event");
  EXPECT_EQ(pawforge::display_text(SdlSubsystem::Video), "Video");
}

TEST(SdlHandles, SecondContextIsRefusedWhileTheFirstLives) {
  auto first = SdlContext::start();
  ASSERT_TRUE(first.has_value()) << first.error().message;
  const auto second = SdlContext::start();
  ASSERT_FALSE(second.has_value());
  EXPECT_EQ(second.error().subsystem, SdlSubsystem::Main);
  EXPECT_FALSE(second.error().message.empty());

  first->reset();
  EXPECT_EQ(SDL_WasInit(0), 0u);
  EXPECT_TRUE(SdlContext::start().has_value());
}

TEST(SdlHandles, SecondEventQueueIsRefusedWhileTheFirstIsOpen) {
  auto context = SdlContext::start();
  ASSERT_TRUE(context.has_value());
  auto queue = EventQueue::open(*context);
  ASSERT_TRUE(queue.has_value()) << queue.error().message;
  EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u);

  const auto second = EventQueue::open(*context);
  ASSERT_FALSE(second.has_value());
  EXPECT_EQ(second.error().subsystem, SdlSubsystem::Event);

  queue->reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u);
  EXPECT_TRUE(EventQueue::open(*context).has_value());
}

TEST(SdlHandles, LibraryStaysUpUntilTheLastHolderGoes) {
  auto context = SdlContext::start();
  ASSERT_TRUE(context.has_value());
  auto queue = EventQueue::open(*context);
  ASSERT_TRUE(queue.has_value());

  context->reset();
  // The queue still holds the library: a new context would be a second one.
  EXPECT_FALSE(SdlContext::start().has_value());
  EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u);

  queue->reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u);
  EXPECT_TRUE(SdlContext::start().has_value());
}

// SDL reads the hint when the window's close request comes; a variable in
// the environment asks for the quit event the engine reads as a signal.
TEST(SdlHandles, EventQueueKeepsTheCloseRequestFromPostingAQuit) {
  const pawforge_test::ScopedEnvironment environment({"SDL_QUIT_ON_LAST_WINDOW_CLOSE=1"}, {});
  auto context = SdlContext::start();
  ASSERT_TRUE(context.has_value());
  const auto queue = EventQueue::open(*context);
  ASSERT_TRUE(queue.has_value()) << queue.error().message;
  EXPECT_EQ(SDL_GetHintBoolean(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, SDL_TRUE), SDL_FALSE);
}

// No display and no video driver asked for, beside a desktop session of
// either form, so that SDL falls back to a driver without a window. SDL's
// video start runs in a program of its own: one that reached the session
// would wait on its socket for good, and is killed at the deadline, well
// inside the test's time limit, so that the session's and the runtime's
// folders still go.
constexpr std::chrono::seconds VIDEO_START_DEADLINE{30};

class VideoWithoutDisplay : public ::testing::TestWithParam<pawforge_test::WaylandDisplayForm> {};

TEST_P(VideoWithoutDisplay, FallbackIsRefusedAndTheSubsystemQuitAgain) {
  const pawforge_test::DesktopSession session(GetParam());
  const pawforge_test::NoDisplay no_display;
  pawforge_test::ChildProcess start(PAWFORGE_VIDEO_START_REPORT, {}, no_display.variables_to_set(),
                                    pawforge_test::NoDisplay::variables_to_unset({"SDL_VIDEODRIVER"}));
  ASSERT_TRUE(start.ends_within(VIDEO_START_DEADLINE))
      << "SDL video start did not return within " << VIDEO_START_DEADLINE.count()
      << " s beside the desktop session stand-in";
  EXPECT_EQ(start.exit_code(), 0) << start.standard_error();
  EXPECT_EQ(start.standard_output(), "Video: " + std::string(pawforge::NO_DISPLAY_MESSAGE) + "\nvideo up: no\n");
}

INSTANTIATE_TEST_SUITE_P(SessionForms, VideoWithoutDisplay,
                         ::testing::Values(pawforge_test::WaylandDisplayForm::Relative,
                                           pawforge_test::WaylandDisplayForm::Absolute),
                         ::testing::PrintToStringParamName());

}  // namespace
