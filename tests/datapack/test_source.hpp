/*
 * TestSource forwards every query to a FilesystemSource rooted at the given path. It bumps a
 * counter in a shared SourceCalls for has_package, read_file and iter_files, while root_path and
 * package_list pass through uncounted. Once script_listing has been called, each iter_files call
 * returns a fresh ScriptedListing over a copy of the stored steps, so every listing replays from
 * the first step. Because the counters sit behind a shared pointer, a test that keeps its own
 * pointer can still read them after handing the source away.
 */
#pragma once

// A package source over a folder that counts what is asked of it and can
// hand out a scripted listing in place of the folder's own.

#include "datapack/filesystem_source.hpp"
#include "datapack/package_source.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pawforge_test {

// Counts of calls made on a TestSource; the defaulted == lets a test compare all three counts
// against an expected value in one check.
struct SourceCalls {
  int has_package = 0;
  int read_file = 0;
  int iter_files = 0;

  friend bool operator==(const SourceCalls&, const SourceCalls&) = default;
};

class ScriptedListing final : public pawforge::FileListIter {
 public:
  explicit ScriptedListing(std::vector<pawforge::FileListStep> steps) : steps_(std::move(steps)) {}
  // Yields the steps in order, one per call, then nullopt on every later call; an empty script
  // yields nullopt at once.
  std::optional<pawforge::FileListStep> next() override {
    if (next_ == steps_.size()) {
      return std::nullopt;
    }
    return steps_[next_++];
  }

 private:
  std::vector<pawforge::FileListStep> steps_;
  // Index of the next step to return; it equals steps_.size() once every step has been handed out.
  std::size_t next_ = 0;
};

class TestSource final : public pawforge::PackageSource {
 public:
  // Without a calls argument each source gets its own counters; passing one shared SourceCalls
  // lets several sources, or the test, read the same counts.
  explicit TestSource(std::string root, std::shared_ptr<SourceCalls> calls = std::make_shared<SourceCalls>())
      : inner_(std::move(root)), calls_(std::move(calls)) {}

  // Every listing from now on yields these steps.
  void script_listing(std::vector<pawforge::FileListStep> steps) { script_ = std::move(steps); }

  std::string_view root_path() const override { return inner_.root_path(); }
  bool has_package(std::string_view package) const override {
    // calls_ is a pointer, so the counter can change inside this const method.
    ++calls_->has_package;
    return inner_.has_package(package);
  }
  std::vector<std::string> package_list() override { return inner_.package_list(); }
  std::expected<std::unique_ptr<pawforge::ReadSeek>, pawforge::PackageSourceError> read_file(
      std::string_view path) const override {
    ++calls_->read_file;
    return inner_.read_file(path);
  }
  std::unique_ptr<pawforge::FileListIter> iter_files(std::string_view package,
                                                     std::string_view folder) const override {
    ++calls_->iter_files;
    // A script replaces the folder's listing for every package and folder, and both arguments are
    // then ignored.
    if (script_) {
      return std::make_unique<ScriptedListing>(*script_);
    }
    return inner_.iter_files(package, folder);
  }

 private:
  pawforge::FilesystemSource inner_;
  std::shared_ptr<SourceCalls> calls_;
  // Stays empty until script_listing is called; an empty vector still counts as a script and gives
  // empty listings.
  std::optional<std::vector<pawforge::FileListStep>> script_;
};

}  // namespace pawforge_test
