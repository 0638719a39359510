#pragma once

// Decodes a long Ogg Vorbis stream from two places at once: the kept reader
// from the start, a second reader over the same bytes from the middle on.
// A Vorbis packet's samples depend only on the packet and its neighbour, so
// past its first packet the second reader gives exactly the samples the
// first would give there. Where the two meet is found through a page's
// granule position and checked sample by sample; whenever they cannot be
// joined (a short or damaged stream, a check that fails), the kept reader
// decodes on to the end alone, so the result and any error are those of a
// decode from the start to the end.

#include "audio/sample_buffer.hpp"
#include "audio/sound_decoder.hpp"
#include "audio/sound_load_error.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>

namespace pawforge {

// Below this a second thread costs about what it saves.
inline constexpr std::size_t LEAST_OGG_BYTES_TO_SPLIT = 128 * 1024;

// How the samples came about; the samples are the same either way.
enum class OggDecodeRoute : std::uint8_t { OneReader, JoinedHalves };

// Appends every sample of the decoder's stream to `out`: a long Ogg Vorbis
// stream from two places at once, anything else from the start to the end.
// `samples` goes over the same decoder.
std::expected<OggDecodeRoute, SoundDecodeError> decode_every_sample(SoundDecoder& decoder, SoundSamples& samples,
                                                                    SampleBuffer& out);

}  // namespace pawforge
