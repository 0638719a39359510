#pragma once

#include "audio/sound.hpp"
#include "datapack/data_store.hpp"
#include "datapack/source_manager.hpp"
#include "renderer/shader.hpp"
#include "renderer/sheet.hpp"

#include <memory>

namespace pawforge {

// The three resource stores, kept together: the audio backend and the
// renderer each link the stores they need from this group.
struct ResourceStores {
  // Each store holds a reference to the shared source list.
  explicit ResourceStores(const std::shared_ptr<SourceManager>& source_manager)
      : sheet_store(source_manager), shader_store(source_manager), sound_store(source_manager) {}

  DataStore<Sheet> sheet_store;
  DataStore<Shader> shader_store;
  DataStore<Sound> sound_store;
};

}  // namespace pawforge
