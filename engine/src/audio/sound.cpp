#include "audio/sound.hpp"

#include "audio/sound_decoder.hpp"

namespace pawforge {

std::expected<Sound, DataError> Sound::load(std::unique_ptr<ReadSeek> stream, std::string_view, PackageSource&) {
  auto decoder = SoundDecoder::open(std::move(stream));
  if (!decoder) {
    return std::unexpected(DataError::bad_data(display_text(decoder.error())));
  }
  Sound sound;
  sound.sample_rate = decoder->sample_rate();
  sound.channels = decoder->channels();
  // Grows by doubling from one sample, so a data chunk that claims more than
  // the file holds never reserves memory up front.
  sound.samples.reserve(1);
  SoundSamples samples(*decoder);
  while (true) {
    auto sample = samples.next();
    if (!sample) {
      return std::unexpected(DataError::bad_data(display_text(sample.error())));
    }
    if (!*sample) {
      return sound;
    }
    sound.samples.push_back(**sample);
  }
}

}  // namespace pawforge
