#pragma once

#include "audio/sound.hpp"
#include "datapack/filesystem_source.hpp"
#include "support/memory_stream.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawforge_test {

// The package path every sound of load_sound is loaded under.
inline constexpr std::string_view LOADED_PATH = "test/sounds/sound.wav";

// Sound::load on bytes in memory; the source is not used by sound loading.
inline std::expected<pawforge::Sound, pawforge::DataError> load_sound(std::unique_ptr<pawforge::ReadSeek> stream) {
  pawforge::FilesystemSource unused_source("unused");
  return pawforge::Sound::load(std::move(stream), LOADED_PATH, unused_source);
}

inline std::expected<pawforge::Sound, pawforge::DataError> load_sound(std::vector<std::uint8_t> bytes) {
  return load_sound(memory_stream(std::move(bytes)));
}

// What a sound error's BadData text says after the path and ": " that it
// must start with; none where the text lacks them.
inline std::optional<std::string> text_after_loaded_path(const std::string& text) {
  const std::string prefix = std::string(LOADED_PATH) + ": ";
  if (!text.starts_with(prefix)) return std::nullopt;
  return text.substr(prefix.size());
}

// The BadData text of a failed load after its path (a text without the path
// is given whole, so that it fails a comparison), or "loaded" / the kind's
// debug text.
inline std::string load_failure(const std::expected<pawforge::Sound, pawforge::DataError>& loaded) {
  if (loaded) return "loaded";
  const std::string* text = loaded.error().bad_data_text();
  if (text == nullptr) return debug_text(loaded.error());
  return text_after_loaded_path(*text).value_or("without its path: " + *text);
}

}  // namespace pawforge_test
