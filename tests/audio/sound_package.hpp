/*
 * Gives each test a temporary folder that a filesystem source serves to a shared source manager,
 * and a sound store that reads through that manager. Tests write files into the package's sounds
 * folder with write, then look them up through store() or id().
 */
#pragma once

// A temporary package folder of sounds, with the sound store reading it.

#include "audio/sound.hpp"
#include "datapack/data_store.hpp"
#include "datapack/filesystem_source.hpp"
#include "datapack/source_manager.hpp"
#include "support/temporary_folder.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace pawforge_test {

class SoundPackage {
 public:
  SoundPackage() { sources_->add_source(std::make_unique<pawforge::FilesystemSource>(folder_.path().string())); }

  void write(const std::string& package, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // create_directories does nothing when the folders already exist, so several writes into one
    // package are fine.
    std::filesystem::create_directories(folder_.path() / package / "sounds");
    std::ofstream out(folder_.path() / package / "sounds" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  const std::shared_ptr<pawforge::SourceManager>& sources() const { return sources_; }
  pawforge::DataStore<pawforge::Sound>& store() { return store_; }

  pawforge::DataId id(const std::string& package, const std::string& name) {
    auto found = store_.get_id(package, name);
    // Throws instead of returning the error, so a setup step that names a missing sound fails
    // loudly with the store's own reason.
    if (!found) throw std::runtime_error("no sound " + name + ": " + debug_text(found.error()));
    return *found;
  }

 private:
  TemporaryFolder folder_{"pawforge-sounds"};
  std::shared_ptr<pawforge::SourceManager> sources_ = std::make_shared<pawforge::SourceManager>();
  // The store is given the manager when it is built, and members are built in the order they are
  // declared, so sources_ must stay declared above store_.
  pawforge::DataStore<pawforge::Sound> store_{sources_};
};

}  // namespace pawforge_test
