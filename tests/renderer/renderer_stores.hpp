#pragma once

// The two resource stores a renderer links to, over one source list: what
// the game loop's store group gives a renderer, without the game loop.

#include "datapack/data_store.hpp"
#include "datapack/source_manager.hpp"
#include "renderer/shader.hpp"
#include "renderer/sheet.hpp"

#include <memory>

namespace pawforge_test {

struct RendererStores {
  explicit RendererStores(const std::shared_ptr<pawforge::SourceManager>& sources)
      : sheet_store(sources), shader_store(sources) {}

  pawforge::DataStore<pawforge::Sheet> sheet_store;
  pawforge::DataStore<pawforge::Shader> shader_store;
};

}  // namespace pawforge_test
