#pragma once

// Turns loaded sheets into textures at the renderer's sheet-store sync. The
// pixels move into the upload: afterwards the store's sheet keeps only its
// size and filter flags.

#include "datapack/data_preparer.hpp"
#include "renderer/opengl/gl_context.hpp"
#include "renderer/opengl/gl_objects.hpp"
#include "renderer/sheet.hpp"

#include <memory>

namespace pawforge::opengl {

struct SheetTexture {
  GlTexture texture;
  bool magnify_linear = false;  // else nearest
  bool minify_linear = false;   // else nearest, never from mipmaps
};

class SheetPreparer final : public DataPreparer<Sheet, SheetTexture> {
 public:
  // `default_filtering` serves sheets without a marker file of their own.
  SheetPreparer(std::shared_ptr<GlContext> context, bool default_filtering)
      : context_(std::move(context)), default_filtering_(default_filtering) {}

  // A texture that cannot be made is a fatal error "Texture upload failed".
  SheetTexture prepare(Sheet& sheet, DataId id) override;
  void unprepare(SheetTexture&, DataId) override {}

 private:
  std::shared_ptr<GlContext> context_;
  bool default_filtering_;
};

}  // namespace pawforge::opengl
