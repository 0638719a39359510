#pragma once

// Decodes a long Ogg Vorbis stream from several places at once: the kept
// reader from the start, and further readers over the same bytes, each from
// a point further on, each on a thread of its own. A Vorbis packet's samples
// depend only on the packet and its neighbour, so past its first packet a
// reader that joined midway gives exactly the samples a reader from the
// start gives there. Where one reader's part meets the next one's is found
// through a page's granule position and checked sample by sample; whenever
// the parts cannot be joined (a short or damaged stream, a check that
// fails), the kept reader decodes on to the end alone, so the result and any
// error are those of a decode from the start to the end.

#include "audio/sample_buffer.hpp"
#include "audio/sound_decoder.hpp"
#include "audio/sound_load_error.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>

namespace pawforge {

// Each reader past the first takes at least this many bytes of the stream:
// below it a thread costs about what it saves.
inline constexpr std::size_t LEAST_OGG_BYTES_TO_SPLIT = 128 * 1024;

// How the samples came about; the samples are the same either way.
enum class OggDecodeRoute : std::uint8_t { OneReader, JoinedSegments };

// Appends every sample of the decoder's stream to `out`: a long Ogg Vorbis
// stream from several places at once, anything else from the start to the
// end.
// `samples` goes over the same decoder.
std::expected<OggDecodeRoute, SoundDecodeError> decode_every_sample(SoundDecoder& decoder, SoundSamples& samples,
                                                                    SampleBuffer& out);

}  // namespace pawforge
