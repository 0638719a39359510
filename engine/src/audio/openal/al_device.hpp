#pragma once

// An opened OpenAL output device; it keeps its library loaded and is closed
// when the last holder (the backend, its context) lets go.

#include "audio/openal/al_library.hpp"

#include <memory>
#include <optional>
#include <string>

namespace pawforge::openal {

class AlDevice {
 public:
  AlDevice(std::shared_ptr<const AlLibrary> library, ALCdevice* device, std::optional<std::string> name);
  AlDevice(const AlDevice&) = delete;
  AlDevice& operator=(const AlDevice&) = delete;
  ~AlDevice();

  const AlLibrary& library() const { return *library_; }
  ALCdevice* get() const { return device_; }
  // The name the device was opened with; none when it was opened without one.
  const std::optional<std::string>& name() const { return name_; }

 private:
  std::shared_ptr<const AlLibrary> library_;
  ALCdevice* device_;
  std::optional<std::string> name_;
};

}  // namespace pawforge::openal
