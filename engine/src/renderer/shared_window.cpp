/*
 * Owns the SDL window and checks its borrows. A shared borrow adds to a counter and an exclusive
 * borrow sets a flag. Each borrow undoes its own mark when it is destroyed.
 */
#include "renderer/shared_window.hpp"

#include "base/panic.hpp"

#include <SDL.h>

namespace pawforge {

SharedWindow::SharedWindow(SDL_Window* window) : window_(window) {}

SharedWindow::~SharedWindow() {
  // A null window is never passed to SDL.
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
}

SharedWindow::SharedBorrow::SharedBorrow(SharedWindow& owner) : owner_(owner) {
  // Shared borrows may overlap each other, but never an exclusive one.
  if (owner_.exclusive_borrow_) {
    PF_FATAL("already mutably borrowed: the window is in exclusive use");
  }
  ++owner_.shared_borrows_;
}

SharedWindow::SharedBorrow::~SharedBorrow() { --owner_.shared_borrows_; }

SharedWindow::ExclusiveBorrow::ExclusiveBorrow(SharedWindow& owner) : owner_(owner) {
  // An exclusive borrow needs the window free of both kinds.
  if (owner_.exclusive_borrow_ || owner_.shared_borrows_ != 0) {
    PF_FATAL("already borrowed: the window is in use");
  }
  owner_.exclusive_borrow_ = true;
}

SharedWindow::ExclusiveBorrow::~ExclusiveBorrow() { owner_.exclusive_borrow_ = false; }

}  // namespace pawforge
