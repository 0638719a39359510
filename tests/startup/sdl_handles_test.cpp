#include "startup/sdl_handles.hpp"
#include "startup/windowless_driver.hpp"
#include "support/desktop_session.hpp"
#include "support/no_display.hpp"
#include "support/scoped_environment.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

namespace {

using pawforge::EventQueue;
using pawforge::SdlContext;
using pawforge::SdlError;
using pawforge::SdlSubsystem;
using pawforge::VideoSubsystem;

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

// No display and no video driver asked for, beside a desktop session of
// either form, so that SDL falls back to a driver without a window; the
// variables are put back afterwards.
class VideoWithoutDisplay : public ::testing::TestWithParam<pawforge_test::WaylandDisplayForm> {
 private:
  pawforge_test::DesktopSession session_{GetParam()};
  pawforge_test::NoDisplay no_display_;
  pawforge_test::ScopedEnvironment environment_{no_display_.variables_to_set(),
                                                pawforge_test::NoDisplay::variables_to_unset({"SDL_VIDEODRIVER"})};
};

TEST_P(VideoWithoutDisplay, FallbackIsRefusedAndTheSubsystemQuitAgain) {
  auto context = SdlContext::start();
  ASSERT_TRUE(context.has_value());
  const auto video = VideoSubsystem::start(*context);
  ASSERT_FALSE(video.has_value());
  EXPECT_EQ(video.error(), (SdlError{SdlSubsystem::Video, std::string(pawforge::NO_DISPLAY_MESSAGE)}));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

INSTANTIATE_TEST_SUITE_P(SessionForms, VideoWithoutDisplay,
                         ::testing::Values(pawforge_test::WaylandDisplayForm::Relative,
                                           pawforge_test::WaylandDisplayForm::Absolute),
                         ::testing::PrintToStringParamName());

}  // namespace
