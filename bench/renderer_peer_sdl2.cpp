// Comparison: the same moving sprites through SDL2's own renderer, one
// SDL_RenderCopy each into a 384 x 224 target texture that is then copied
// onto the 768 x 448 window. Prints one line of figures (see
// renderer_sprite_field.hpp).

#include "renderer_sprite_field.hpp"

#include <SDL.h>


// Any SDL setup failure prints SDL's error and exits with 1; bad arguments have already exited
// with 2 inside parse_arguments.
int main(int argc, char** argv) {
  const auto arguments = renderer_bench::parse_arguments(argc, argv);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("sdl2 sprites", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        renderer_bench::BASE_WIDTH * renderer_bench::WINDOW_SCALE,
                                        renderer_bench::BASE_HEIGHT * renderer_bench::WINDOW_SCALE, 0);
  // The renderer is only requested when the window exists, so one null check covers both failures
  // and SDL_GetError reports whichever call failed.
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                        : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  // Set before the base texture is created, so that the 2x stretch of the 384 x 224 frame onto the
  // 768 x 448 window keeps hard pixel edges.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_Texture* sprite = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
  const auto pixels = renderer_bench::sprite_pixels();
  // The pitch is 16 pixels of 4 bytes each; on a little-endian machine ABGR8888 lays its bytes out
  // as R, G, B, A, the order sprite_pixels writes.
  SDL_UpdateTexture(sprite, nullptr, pixels.data(), 16 * 4);
  SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
  SDL_Texture* base = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                        renderer_bench::BASE_WIDTH, renderer_bench::BASE_HEIGHT);
  if (sprite == nullptr || base == nullptr) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }

  renderer_bench::SpriteField field(arguments.sprites);
  renderer_bench::RunTimer timer;
  // Frames -30 to -1 are warm-up; the timer starts at frame 0, so exactly arguments.frames frames
  // are measured.
  for (int frame = -renderer_bench::WARM_UP_FRAMES; frame < arguments.frames; ++frame) {
    if (frame == 0) {
      timer.start();
    }
    // Events are drained and dropped to keep the window serviced; closing it does not end the run.
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    }
    field.step();
    SDL_SetRenderTarget(renderer, base);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const renderer_bench::MovingSprite& s : field.sprites()) {
      const SDL_FRect target{s.x, s.y, renderer_bench::SPRITE_SIZE, renderer_bench::SPRITE_SIZE};
      SDL_RenderCopyF(renderer, sprite, nullptr, &target);
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderClear(renderer);
    // Null rectangles stretch the whole base texture over the whole window.
    SDL_RenderCopy(renderer, base, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  // The clocks are read here, so the teardown below falls outside the figures.
  timer.report("sdl2", arguments.sprites, arguments.frames);
  SDL_DestroyTexture(base);
  SDL_DestroyTexture(sprite);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
