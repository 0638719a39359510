#pragma once

#include "audio/sound.hpp"
#include "datapack/filesystem_source.hpp"
#include "support/memory_stream.hpp"

#include <cstdint>
#include <expected>
#include <vector>

namespace pawforge_test {

// Sound::load on bytes in memory; the source is not used by sound loading.
inline std::expected<pawforge::Sound, pawforge::DataError> load_sound(std::unique_ptr<pawforge::ReadSeek> stream) {
  pawforge::FilesystemSource unused_source("unused");
  return pawforge::Sound::load(std::move(stream), "test/sounds/sound.wav", unused_source);
}

inline std::expected<pawforge::Sound, pawforge::DataError> load_sound(std::vector<std::uint8_t> bytes) {
  return load_sound(memory_stream(std::move(bytes)));
}

// The BadData text of a failed load, or "loaded" / the kind's debug text.
inline std::string load_failure(const std::expected<pawforge::Sound, pawforge::DataError>& loaded) {
  if (loaded) return "loaded";
  if (const std::string* text = loaded.error().bad_data_text()) return *text;
  return debug_text(loaded.error());
}

}  // namespace pawforge_test
