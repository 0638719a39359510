#pragma once

// Turns each newly loaded Sound into an OpenAL buffer and frees its samples.
// An unplayable channel count or an OpenAL failure stops the program, naming
// the sound.

#include "audio/openal/al_context.hpp"
#include "audio/sound.hpp"
#include "audio/openal/sound_buffer.hpp"
#include "datapack/data_preparer.hpp"

namespace pawforge {

class SoundPreparer final : public DataPreparer<Sound, SoundBuffer> {
 public:
  explicit SoundPreparer(openal::SharedContext context) : context_(std::move(context)) {}

  SoundBuffer prepare(Sound& sound, DataId id) override;
  // Nothing to do: the buffer goes with its last holder.
  void unprepare(SoundBuffer& handle, DataId id) override;

 private:
  openal::SharedContext context_;
};

}  // namespace pawforge
