#include "startup/sdl_handles.hpp"
#include "startup/windowless_driver.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// No display and no video driver asked for, so that SDL falls back to one
// without a window; the variables are put back afterwards.
class VideoWithoutDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }

  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value.has_value()) {
        setenv(name.c_str(), value->c_str(), 1);
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(VideoWithoutDisplay, FallbackIsRefusedAndTheSubsystemQuitAgain) {
  auto context = SdlContext::start();
  ASSERT_TRUE(context.has_value());
  const auto video = VideoSubsystem::start(*context);
  ASSERT_FALSE(video.has_value());
  EXPECT_EQ(video.error(), (SdlError{SdlSubsystem::Video, std::string(pawforge::NO_DISPLAY_MESSAGE)}));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
