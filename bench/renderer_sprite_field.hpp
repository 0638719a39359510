#pragma once

// What the three sprite programs share, so that they draw the same scene and
// report it the same way: N sprites of 16 x 16 pixels bouncing inside the
// 384 x 224 base frame, and the figures of one timed run.

#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace renderer_bench {

inline constexpr int BASE_WIDTH = 384;
inline constexpr int BASE_HEIGHT = 224;
inline constexpr int WINDOW_SCALE = 2;
inline constexpr float SPRITE_SIZE = 16.0f;
inline constexpr int WARM_UP_FRAMES = 30;

struct MovingSprite {
  float x, y, vx, vy;
};

class SpriteField {
 public:
  explicit SpriteField(int count) {
    std::uint32_t state = 12345;
    const auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      return static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
      sprites_.push_back({next() * (BASE_WIDTH - SPRITE_SIZE), next() * (BASE_HEIGHT - SPRITE_SIZE),
                          next() * 4.0f - 2.0f, next() * 4.0f - 2.0f});
    }
  }

  void step() {
    for (MovingSprite& s : sprites_) {
      s.x += s.vx;
      s.y += s.vy;
      if (s.x < 0.0f || s.x > BASE_WIDTH - SPRITE_SIZE) s.vx = -s.vx;
      if (s.y < 0.0f || s.y > BASE_HEIGHT - SPRITE_SIZE) s.vy = -s.vy;
    }
  }

  const std::vector<MovingSprite>& sprites() const { return sprites_; }

 private:
  std::vector<MovingSprite> sprites_;
};

// The 16 x 16 sprite image, RGBA rows top first: a bright square with a
// dark border, half transparent corners.
inline std::vector<std::uint8_t> sprite_pixels() {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool border = x == 0 || y == 0 || x == 15 || y == 15;
      const bool corner = (x < 2 || x > 13) && (y < 2 || y > 13);
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(border ? 40 : 250), static_cast<std::uint8_t>(16 * x),
                               static_cast<std::uint8_t>(16 * y), static_cast<std::uint8_t>(corner ? 128 : 255)});
    }
  }
  return rgba;
}

struct Arguments {
  int sprites = 1000;
  int frames = 300;
};

// <sprites> <frames>
inline Arguments parse_arguments(int argc, char** argv) {
  Arguments arguments;
  if (argc > 1) arguments.sprites = std::atoi(argv[1]);
  if (argc > 2) arguments.frames = std::atoi(argv[2]);
  if (arguments.sprites <= 0 || arguments.frames <= 0) {
    std::fprintf(stderr, "usage: %s <sprites> <frames>\n", argv[0]);
    std::exit(2);
  }
  return arguments;
}

inline double seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline long minor_faults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Wall time, CPU time of the whole process (the rasteriser's threads
// included), CPU time of the drawing thread alone and the minor page faults
// of the process, over the timed frames.
class RunTimer {
 public:
  void start() {
    wall_ = seconds(CLOCK_MONOTONIC);
    process_ = seconds(CLOCK_PROCESS_CPUTIME_ID);
    thread_ = seconds(CLOCK_THREAD_CPUTIME_ID);
    faults_ = minor_faults();
  }

  // One line: program, sprites, frames per second, process CPU ms per
  // frame, drawing-thread CPU ms per frame, minor page faults per frame.
  void report(const char* program, int sprites, int frames) const {
    const double wall = seconds(CLOCK_MONOTONIC) - wall_;
    const double process = seconds(CLOCK_PROCESS_CPUTIME_ID) - process_;
    const double thread = seconds(CLOCK_THREAD_CPUTIME_ID) - thread_;
    const double faults = static_cast<double>(minor_faults() - faults_);
    std::printf("%s %d %.1f %.3f %.3f %.2f\n", program, sprites, frames / wall, 1000.0 * process / frames,
                1000.0 * thread / frames, faults / frames);
  }

 private:
  double wall_ = 0.0;
  double process_ = 0.0;
  double thread_ = 0.0;
  long faults_ = 0;
};

}  // namespace renderer_bench
