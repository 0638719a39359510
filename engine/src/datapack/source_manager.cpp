/*
 * Keeps the source list in a BorrowCell, so that adding a source or searching for one happens
 * under a single exclusive borrow checked at run time.
 */
#include "datapack/source_manager.hpp"

namespace pawforge {

void SourceManager::Borrow::add_source(std::unique_ptr<PackageSource> source) {
  sources_->push_back(std::move(source));
}

PackageSource* SourceManager::Borrow::find_source(std::string_view package) const {
  for (auto source = sources_->rbegin(); source != sources_->rend(); ++source) {
    if ((*source)->has_package(package)) {
      return source->get();
    }
  }
  return nullptr;
}

SourceManager::Borrow SourceManager::borrow_mut(std::source_location location) {
  return Borrow(sources_.borrow_mut(location));
}

// The temporary borrow is released when this statement ends.
void SourceManager::add_source(std::unique_ptr<PackageSource> source, std::source_location location) {
  borrow_mut(location).add_source(std::move(source));
}

}  // namespace pawforge
