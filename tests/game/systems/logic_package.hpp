#pragma once

// A data folder for the scene set-ups and the logic thinkers: package
// "common" with every file the game looks up, in a folder data/ of a fresh
// temporary folder. The sheets are copies of the committed ones; every sound
// is a short WAV, even under an ".ogg" name, since sounds are recognised by
// their content.

#include "datapack/filesystem_source.hpp"
#include "support/temporary_folder.hpp"
#include "support/test_game_control.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace grovewheel_test {

inline constexpr std::array<std::string_view, 15> GAME_SOUNDS = {
    "ollie.wav",      "bail.wav",       "seedpack.wav", "water.wav",           "get_fruit.wav",
    "hit_tree_1.wav", "hit_tree_2.wav", "hit_tree_3.wav", "buzzer.wav",        "whatareyoudoing.wav",
    "tree_fed.wav",   "dropcan.wav",    "timer.wav",    "music-intro.ogg",     "music-game.ogg",
};
inline constexpr std::array<std::string_view, 2> GAME_SHEETS = {"objects.png", "tiles.png"};

class GamePackage {
 public:
  // Every file but those named in `left_out`.
  explicit GamePackage(const std::set<std::string>& left_out = {}) {
    if (folder_.path().empty()) {
      return;
    }
    const std::filesystem::path common = root() / "common";
    std::filesystem::create_directories(common / "sheets");
    std::filesystem::create_directories(common / "sounds");
    for (const std::string_view sheet : GAME_SHEETS) {
      if (!left_out.contains(std::string(sheet))) {
        std::filesystem::copy_file(std::filesystem::path(GROVEWHEEL_DATA_ROOT) / "common" / "sheets" / sheet,
                                   common / "sheets" / sheet);
      }
    }
    for (const std::string_view sound : GAME_SOUNDS) {
      if (!left_out.contains(std::string(sound))) {
        write_wav(common / "sounds" / sound);
      }
    }
  }

  const std::filesystem::path& root() const { return root_; }

  // A test game control whose only package source is this folder.
  pawforge_test::TestGameControl game_control() const {
    pawforge_test::TestGameControl game = pawforge_test::make_test_game_control();
    game.control.source_manager->add_source(std::make_unique<pawforge::FilesystemSource>(root().string()));
    return game;
  }

 private:
  // Mono, 16-bit, 8000 Hz, four samples.
  static void write_wav(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](std::uint32_t value) {
      for (int shift = 0; shift < 32; shift += 8) {
        out.put(static_cast<char>((value >> shift) & 0xff));
      }
    };
    const auto u16 = [&out](std::uint16_t value) {
      out.put(static_cast<char>(value & 0xff));
      out.put(static_cast<char>(value >> 8));
    };
    const std::uint32_t data_bytes = 8;
    out.write("RIFF", 4);
    u32(36 + data_bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);         // integer PCM
    u16(1);         // mono
    u32(8000);      // frames per second
    u32(8000 * 2);  // bytes per second
    u16(2);         // bytes per frame
    u16(16);        // bits per sample
    out.write("data", 4);
    u32(data_bytes);
    const std::uint16_t samples[] = {0, 1000, 0, 64536};
    for (const std::uint16_t sample : samples) {
      u16(sample);
    }
  }

  pawforge_test::TemporaryFolder folder_{"grovewheel-package"};
  // One level down, as the game's data/ is: the temporary folder above it
  // stays its owner's alone, so a test that reads the package as another
  // user meets a folder it cannot pass through, whatever TMPDIR allows.
  std::filesystem::path root_ = folder_.path() / "data";
};

}  // namespace grovewheel_test
