#pragma once

// The SDL window, shared by the renderer front end and the GL context bridge.
// Every SDL call on the window holds a borrow for the length of that call:
// exclusive for changes (fullscreen, title), shared for reads. A borrow that
// collides with another is a fatal error, which catches re-entrant use.

#include <cstdint>
#include <memory>

struct SDL_Window;

namespace pawforge {

class SharedWindow {
 public:
  class SharedBorrow {
   public:
    explicit SharedBorrow(SharedWindow& owner);
    SharedBorrow(const SharedBorrow&) = delete;
    SharedBorrow& operator=(const SharedBorrow&) = delete;
    ~SharedBorrow();
    SDL_Window* get() const { return owner_.window_; }

   private:
    SharedWindow& owner_;
  };

  class ExclusiveBorrow {
   public:
    explicit ExclusiveBorrow(SharedWindow& owner);
    ExclusiveBorrow(const ExclusiveBorrow&) = delete;
    ExclusiveBorrow& operator=(const ExclusiveBorrow&) = delete;
    ~ExclusiveBorrow();
    SDL_Window* get() const { return owner_.window_; }

   private:
    SharedWindow& owner_;
  };

  // Takes ownership: the window is destroyed with the last holder.
  explicit SharedWindow(SDL_Window* window);
  SharedWindow(const SharedWindow&) = delete;
  SharedWindow& operator=(const SharedWindow&) = delete;
  ~SharedWindow();

  SharedBorrow borrow() { return SharedBorrow(*this); }
  ExclusiveBorrow borrow_mut() { return ExclusiveBorrow(*this); }

 private:
  SDL_Window* window_;
  std::uint32_t shared_borrows_ = 0;
  bool exclusive_borrow_ = false;
};

using WindowHandle = std::shared_ptr<SharedWindow>;

}  // namespace pawforge
