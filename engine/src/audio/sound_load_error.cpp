/*
 * Turns sound errors into the text a failed load reports, by visiting the variant and handing each
 * alternative to the display_text of its own type.
 */
#include "audio/sound_load_error.hpp"

namespace pawforge {

std::string display_text(const SoundDecodeError& error) {
  return std::visit([](const auto& reader_error) { return display_text(reader_error); }, error);
}

std::string display_text(const SoundLoadError& error) {
  struct Text {
    std::string operator()(const IoError& io) const { return display_text(io); }
    std::string operator()(const SoundDecodeError& decode) const { return display_text(decode); }
    std::string operator()(const NoSupportedFormat&) const { return "no supported format was detected"; }
  };
  return std::visit(Text{}, error);
}

}  // namespace pawforge
