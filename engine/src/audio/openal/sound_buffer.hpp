#pragma once

// The playable form of one Sound: one OpenAL buffer shared by the sound's
// prepared-store slot and every voice it is bound to. The buffer is deleted
// when the last holder lets go.

#include "audio/openal/al_buffer.hpp"

#include <memory>
#include <utility>

namespace pawforge::openal {

class SoundBuffer {
 public:
  explicit SoundBuffer(std::shared_ptr<const AlBuffer> buffer) : buffer_(std::move(buffer)) {}

  const AlBuffer& buffer() const { return *buffer_; }

 private:
  std::shared_ptr<const AlBuffer> buffer_;
};

}  // namespace pawforge::openal
