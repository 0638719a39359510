#pragma once

// Shared owners of the SDL library and its subsystems. Each subsystem handle
// keeps the library alive, so SDL_Quit runs when the last of them goes. At
// most one library context and one event queue exist at a time.

#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace pawforge {

// The SDL start-up step that failed.
enum class SdlSubsystem { Main, Event, Video };

// "Main", "Event" or "Video".
std::string_view display_text(SdlSubsystem subsystem);

struct SdlError {
  SdlSubsystem subsystem;
  std::string message;

  bool operator==(const SdlError&) const = default;
};

class SdlContext {
 public:
  // SDL_Init with no subsystem.
  static std::expected<std::shared_ptr<SdlContext>, SdlError> start();

  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;
  ~SdlContext();

 private:
  SdlContext() = default;
};

// The window's close request arrives only as SDL_WINDOWEVENT_CLOSE: SDL_QUIT
// then means that the system asked the process to end (SIGINT or SIGTERM,
// which SDL turns into that event), never that the last window was closed.
class EventQueue {
 public:
  static std::expected<std::shared_ptr<EventQueue>, SdlError> open(std::shared_ptr<SdlContext> context);

  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;
  ~EventQueue();

 private:
  explicit EventQueue(std::shared_ptr<SdlContext> context) : context_(std::move(context)) {}

  std::shared_ptr<SdlContext> context_;
};

class VideoSubsystem {
 public:
  // Fails with NO_DISPLAY_MESSAGE when SDL fell back to a driver without a
  // window with no driver asked for.
  static std::expected<std::shared_ptr<VideoSubsystem>, SdlError> start(std::shared_ptr<SdlContext> context);

  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
  ~VideoSubsystem();

 private:
  explicit VideoSubsystem(std::shared_ptr<SdlContext> context) : context_(std::move(context)) {}

  std::shared_ptr<SdlContext> context_;
};

}  // namespace pawforge
