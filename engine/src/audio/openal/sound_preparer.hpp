#pragma once

// Turns each newly loaded Sound into an OpenAL buffer and frees its samples.
// An unplayable channel count or an OpenAL failure stops the program, naming
// the sound.

#include "audio/openal/al_context.hpp"
#include "audio/openal/sound_buffer.hpp"
#include "audio/sound.hpp"
#include "datapack/data_preparer.hpp"

#include <utility>

namespace pawforge::openal {

class SoundPreparer final : public DataPreparer<Sound, SoundBuffer> {
 public:
  explicit SoundPreparer(SharedContext context) : context_(std::move(context)) {}

  SoundBuffer prepare(Sound& sound, DataId id) override;
  // Nothing to do: the buffer goes with its last holder.
  void unprepare(SoundBuffer& handle, DataId id) override;

 private:
  SharedContext context_;
};

}  // namespace pawforge::openal
