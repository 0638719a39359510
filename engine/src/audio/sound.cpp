#include "audio/sound.hpp"

#include "audio/sound_decoder.hpp"

namespace pawforge {

std::expected<Sound, DataError> Sound::load(std::unique_ptr<ReadSeek> stream, std::string_view path,
                                            PackageSource&) {
  Sound sound;
  sound.package_path = path;
  // No length field is trusted: a data chunk that claims more than the file
  // holds reserves nothing; the buffer grows with the samples actually read.
  {
    auto decoder = SoundDecoder::open(std::move(stream));
    if (!decoder) {
      return std::unexpected(DataError::bad_data_in(path, display_text(decoder.error())));
    }
    sound.sample_rate = decoder->sample_rate();
    sound.channels = decoder->channels();
    SoundSamples samples(*decoder);
    while (true) {
      auto block = samples.next_block();
      if (!block) {
        return std::unexpected(DataError::bad_data_in(path, display_text(block.error())));
      }
      if (block->empty()) {
        break;
      }
      sound.samples.append(*block);
    }
  }
  sound.samples.shrink_to_fit();
  return sound;
}

}  // namespace pawforge
