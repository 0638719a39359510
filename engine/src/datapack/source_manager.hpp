#pragma once

// The ordered list of package sources, shared (std::shared_ptr) by the game
// loop's control object and the data stores. Adding a source and loading a
// package each hold the list exclusively for their whole length.

#include "datapack/borrow_cell.hpp"
#include "datapack/package_source.hpp"

#include <memory>
#include <source_location>
#include <string_view>
#include <vector>

namespace pawforge {

using PackageSourceList = std::vector<std::unique_ptr<PackageSource>>;

class SourceManager {
 public:
  // The exclusive use of the list. Sources found through it stay valid while
  // it is held, since nothing can be added meanwhile.
  class Borrow {
   public:
    void add_source(std::unique_ptr<PackageSource> source);
    // Asks the sources from the last added to the first and returns the
    // first that has the package, or nullptr: a later source wins.
    PackageSource* find_source(std::string_view package) const;
    const PackageSourceList& sources() const { return *sources_; }

   private:
    friend class SourceManager;
    explicit Borrow(Borrowed<PackageSourceList> sources) : sources_(std::move(sources)) {}

    Borrowed<PackageSourceList> sources_;
  };

  SourceManager() = default;
  SourceManager(const SourceManager&) = delete;
  SourceManager& operator=(const SourceManager&) = delete;

  // A fatal error "already borrowed" while another borrow is held.
  [[nodiscard]] Borrow borrow_mut(std::source_location location = std::source_location::current());

  // Appends a source at the end, under the exclusive borrow.
  void add_source(std::unique_ptr<PackageSource> source,
                  std::source_location location = std::source_location::current());

 private:
  BorrowCell<PackageSourceList> sources_;
};

}  // namespace pawforge
