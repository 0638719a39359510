/*
 * Plays a skater sound by indexing the sound ids with the enum's value, setting only the gain.
 */
#include "systems/skater/skater_context.hpp"

#include "audio/audio_backend.hpp"

#include <cstddef>

namespace grovewheel {

void SkaterContext::play(SkaterSound sound, float gain) const {
  pawforge::VoiceParams params;
  params.gain = gain;
  game.audio->play_sound_with(sounds[static_cast<std::size_t>(sound)], params);
}

}  // namespace grovewheel
