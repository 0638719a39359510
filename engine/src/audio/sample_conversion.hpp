#pragma once

// Float samples, full scale at -1.0 and 1.0, to signed 16 bits. A float WAV
// sample truncates toward zero; Vorbis output rounds, as the reference
// decoder's 16-bit output does. Both clip alike: at or beyond full scale they
// saturate to -32768..32767, and NaN, which no conversion can represent,
// becomes silence. Defined here, not in a source file, because both run once
// per sample in the decoders' inner loops.

#include <cmath>
#include <cstdint>

namespace pawforge {

// The scaled sample held within the 16-bit range; NaN becomes 0.
inline float clipped_to_i16_range(float scaled) {
  if (std::isnan(scaled)) {
    return 0.0f;
  }
  if (scaled >= 32767.0f) {
    return 32767.0f;
  }
  if (scaled <= -32768.0f) {
    return -32768.0f;
  }
  return scaled;
}

// sample × 32768, truncated toward zero.
inline std::int16_t truncated_i16(float sample) {
  return static_cast<std::int16_t>(clipped_to_i16_range(sample * 32768.0f));
}

// sample × 32768, rounded to nearest, ties to even.
inline std::int16_t rounded_i16(float sample) {
  // Adding and taking away 1.5 * 2^23 leaves no bits below the units for a
  // value this small, so the float addition itself rounds to nearest, ties
  // to even: what nearbyint gives, without a library call per sample.
  constexpr float ROUNDER = 12582912.0f;
  return static_cast<std::int16_t>((clipped_to_i16_range(sample * 32768.0f) + ROUNDER) - ROUNDER);
}

}  // namespace pawforge
