#pragma once

// A value that is used by one borrower at a time. Shared records (the source
// list, a store link) sit in one so that a use which starts while another is
// still running is caught instead of changing the value under it.

#include "base/panic.hpp"

#include <source_location>
#include <utility>

namespace pawforge {

template <class T>
class BorrowCell;

// The exclusive use of a BorrowCell's value; the borrow ends when it goes.
template <class T>
class Borrowed {
 public:
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;
  Borrowed(Borrowed&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
  Borrowed& operator=(Borrowed&&) = delete;
  ~Borrowed() {
    if (cell_ != nullptr) {
      cell_->borrowed_ = false;
    }
  }

  T& operator*() const { return cell_->value_; }
  T* operator->() const { return &cell_->value_; }

 private:
  friend class BorrowCell<T>;
  explicit Borrowed(BorrowCell<T>& cell) : cell_(&cell) { cell_->borrowed_ = true; }

  BorrowCell<T>* cell_;
};

template <class T>
class BorrowCell {
 public:
  template <class... Args>
  explicit BorrowCell(Args&&... args) : value_(std::forward<Args>(args)...) {}
  BorrowCell(const BorrowCell&) = delete;
  BorrowCell& operator=(const BorrowCell&) = delete;

  // Takes the value for the caller alone; a second borrow while one is held
  // is a fatal error "already borrowed", reported at the second borrower.
  Borrowed<T> borrow_mut(std::source_location location = std::source_location::current()) {
    if (borrowed_) {
      fatal("already borrowed", location);
    }
    return Borrowed<T>(*this);
  }

 private:
  friend class Borrowed<T>;

  bool borrowed_ = false;
  T value_;
};

}  // namespace pawforge
