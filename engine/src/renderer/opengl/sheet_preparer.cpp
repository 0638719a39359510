#include "renderer/opengl/sheet_preparer.hpp"

#include "base/panic.hpp"

#include <utility>
#include <vector>

namespace pawforge::opengl {

SheetTexture SheetPreparer::prepare(Sheet& sheet, DataId) {
  context_->make_current();
  const std::vector<std::uint8_t> pixels = std::exchange(sheet.pixels, {});
  auto texture = GlTexture::create_rgba(*context_, sheet.width, sheet.height, pixels);
  if (!texture.has_value()) {
    PF_FATAL("Texture upload failed: {}", texture.error());
  }
  const bool linear = sheet.filter_override ? sheet.filtered : default_filtering_;
  // A sheet is always sampled the same way: set once here, not per draw.
  texture->set_sampling(*context_, linear ? GL_LINEAR : GL_NEAREST, linear ? GL_LINEAR : GL_NEAREST,
                        GL_MIRRORED_REPEAT);
  return SheetTexture{std::move(*texture), linear, linear};
}

}  // namespace pawforge::opengl
