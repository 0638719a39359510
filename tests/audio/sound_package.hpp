#pragma once

// A temporary package folder of sounds, with the sound store reading it.

#include "audio/sound.hpp"
#include "datapack/data_store.hpp"
#include "datapack/filesystem_source.hpp"
#include "datapack/source_manager.hpp"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace pawforge_test {

class SoundPackage {
 public:
  SoundPackage() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("pawforge-sounds-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_);
    sources_->add_source(std::make_unique<pawforge::FilesystemSource>(root_.string()));
  }
  SoundPackage(const SoundPackage&) = delete;
  SoundPackage& operator=(const SoundPackage&) = delete;
  ~SoundPackage() { std::filesystem::remove_all(root_); }

  void write(const std::string& package, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(root_ / package / "sounds");
    std::ofstream out(root_ / package / "sounds" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  const std::shared_ptr<pawforge::SourceManager>& sources() const { return sources_; }
  pawforge::DataStore<pawforge::Sound>& store() { return store_; }

  pawforge::DataId id(const std::string& package, const std::string& name) {
    auto found = store_.get_id(package, name);
    if (!found) throw std::runtime_error("no sound " + name + ": " + debug_text(found.error()));
    return *found;
  }

 private:
  std::filesystem::path root_;
  std::shared_ptr<pawforge::SourceManager> sources_ = std::make_shared<pawforge::SourceManager>();
  pawforge::DataStore<pawforge::Sound> store_{sources_};
};

}  // namespace pawforge_test
