// The engine's renderer drawing N moving 16 x 16 sprites into the 384 x 224
// base frame, upscaled to a 768 x 448 window, the way the game loop drives it
// each frame. Prints one line of figures (see renderer_sprite_field.hpp).

#include "datapack/data_store.hpp"
#include "datapack/filesystem_source.hpp"
#include "renderer/renderer.hpp"
#include "renderer_sprite_field.hpp"
#include "startup/heap_settings.hpp"

#include <SDL.h>
#include <png.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// A package folder holding the one sprite sheet, written with libpng.
std::filesystem::path write_sprite_package() {
  // mkdtemp fills in the XXXXXX in place; the benchmark cannot run without the folder, so failure
  // exits.
  std::string pattern = (std::filesystem::temp_directory_path() / "pawforge-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  const std::filesystem::path root = pattern;
  // Package "bench" with its sheet in "sheets", so the store below finds it as "sprite.png" in
  // "bench".
  std::filesystem::create_directories(root / "bench" / "sheets");
  // The simplified libpng API needs a zeroed struct with version set. A row stride of 0 lets
  // libpng work the stride out from width and format, here 16 * 4 bytes per row. It returns 0 on
  // failure.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 16;
  image.height = 16;
  image.format = PNG_FORMAT_RGBA;
  const auto pixels = renderer_bench::sprite_pixels();
  if (png_image_write_to_file(&image, (root / "bench" / "sheets" / "sprite.png").c_str(), 0, pixels.data(), 0,
                              nullptr) == 0) {
    std::fprintf(stderr, "could not write the sprite sheet\n");
    std::exit(1);
  }
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  // Applied before any other work, so every later allocation runs under the heap settings.
  pawforge::apply_heap_settings();
  const auto arguments = renderer_bench::parse_arguments(argc, argv);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  const std::filesystem::path root = write_sprite_package();
  auto sources = std::make_shared<pawforge::SourceManager>();
  sources->add_source(std::make_unique<pawforge::FilesystemSource>(root.string()));
  // Both stores draw on the same single-source manager.
  pawforge::DataStore<pawforge::Sheet> sheet_store(sources);
  pawforge::DataStore<pawforge::Shader> shader_store(sources);
  auto renderer = pawforge::Renderer::create(pawforge::WindowSettings{
      renderer_bench::BASE_WIDTH, renderer_bench::BASE_HEIGHT, renderer_bench::WINDOW_SCALE, nullptr, sheet_store, shader_store, false,
      false, false, true});
  if (!renderer.has_value()) {
    std::fprintf(stderr, "%s\n", display_text(renderer.error()).c_str());
    return 1;
  }
  renderer->set_base_size(renderer_bench::BASE_WIDTH, renderer_bench::BASE_HEIGHT);
  const auto sheet = sheet_store.get_id("bench", "sprite.png");
  if (!sheet.has_value()) {
    std::fprintf(stderr, "%s\n", debug_text(sheet.error()).c_str());
    return 1;
  }

  renderer_bench::SpriteField field(arguments.sprites);
  renderer_bench::RunTimer timer;
  pawforge::GameRenderer& backend = renderer->backend();
  pawforge::DrawSpriteInfo info;
  info.sheet = *sheet;
  // Frames start at -WARM_UP_FRAMES, and the timer starts at frame 0, so exactly arguments.frames
  // frames are timed.
  for (int frame = -renderer_bench::WARM_UP_FRAMES; frame < arguments.frames; ++frame) {
    if (frame == 0) {
      timer.start();
    }
    // Drains the event queue each frame so the window keeps responding; the events themselves are
    // dropped.
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    }
    field.step();
    // Both stores are synced every frame, as the game loop does; a failed sync ends the run with
    // status 1.
    if (!backend.sync_sheet_store(sheet_store) || !backend.sync_shader_store(shader_store)) {
      return 1;
    }
    backend.draw();
    const pawforge::DrawTransform base = backend.base_transform();
    for (const renderer_bench::MovingSprite& sprite : field.sprites()) {
      // One transform per sprite: the base transform times a translation to the sprite's position
      // times a scale by SPRITE_SIZE, written into the one reused info.
      info.transform = base * pawforge::DrawTransform::translate(sprite.x, sprite.y) *
                       pawforge::DrawTransform::scale(renderer_bench::SPRITE_SIZE, renderer_bench::SPRITE_SIZE);
      backend.draw_sprite(info);
    }
    // Flushes the queued sprites first, then presents the finished frame.
    backend.flush();
    backend.present();
  }
  timer.report("engine", arguments.sprites, arguments.frames);
  // Removes the temporary package once the figures are printed.
  std::filesystem::remove_all(root);
  return 0;
}
