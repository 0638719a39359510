#include "datapack/filesystem_source.hpp"

#include "datapack/buffered_read_seek.hpp"
#include "datapack/directory_walk.hpp"
#include "datapack/file_read_seek.hpp"
#include "datapack/lossy_text.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace pawforge {

namespace {

// Joins a path below `base`. A relative part never escapes upwards through
// the join itself: a leading '/' in `part` stays below `base`.
std::string join_path(std::string_view base, std::string_view part) {
  std::string joined(base.empty() ? "." : base);
  if (part.empty()) {
    return joined;
  }
  if (!joined.ends_with('/')) {
    joined += '/';
  }
  joined.append(part);
  return joined;
}

// The '/'-separated components of a path, without empty and "." ones.
std::vector<std::string_view> path_components(std::string_view path) {
  std::vector<std::string_view> components;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view component = path.substr(0, slash);
    if (!component.empty() && component != ".") {
      components.push_back(component);
    }
    if (slash == std::string_view::npos) {
      break;
    }
    path.remove_prefix(slash + 1);
  }
  return components;
}

std::string_view last_component(std::string_view path) {
  const std::vector<std::string_view> components = path_components(path);
  return components.empty() ? std::string_view() : components.back();
}

// The files below one type folder, named relative to it.
class FilesystemFileListIter final : public FileListIter {
 public:
  explicit FilesystemFileListIter(std::string prefix) : walker_(prefix, WalkSettings{}), prefix_(std::move(prefix)) {}

  std::optional<FileListStep> next() override {
    while (!finished_) {
      std::optional<WalkStep> step = walker_.next();
      if (!step) {
        finished_ = true;
        break;
      }
      if (!*step) {
        WalkError& walk_error = step->error();
        // A missing type folder, or an entry that vanished meanwhile, ends
        // the listing as if the walk were done. Only not-found does: a plain
        // file in place of the package folder is an error to report.
        if (walk_error.error.kind == IoErrorKind::NotFound) {
          finished_ = true;
          break;
        }
        return failure(std::move(walk_error));
      }
      // The walk yields its root whatever it is, through a link in its place
      // too. A file where the type folder belongs breaks the package as one
      // in place of the package folder does; passed over, it would read as a
      // missing type folder and the game would look for the wrong fault.
      if (step->value().depth == 0 && step->value().type != WalkEntryType::Directory) {
        return failure(WalkError{IoError::from_os(ENOTDIR), std::move(step->value().path)});
      }
      if (step->value().type != WalkEntryType::File) {
        continue;
      }
      return name_below_prefix(step->value().path);
    }
    return std::nullopt;
  }

 private:
  // Named by its path on disk, where the walk met it.
  static FileListStep failure(WalkError walk_error) {
    return std::unexpected(PackageSourceError::io_error(std::move(walk_error.error).at_path(walk_error.path)));
  }

  FileListStep name_below_prefix(std::string_view path) const {
    const std::vector<std::string_view> prefix = path_components(prefix_);
    const std::vector<std::string_view> components = path_components(path);
    if (components.size() < prefix.size() || !std::equal(prefix.begin(), prefix.end(), components.begin())) {
      return std::unexpected(PackageSourceError::prefix_mismatch());
    }
    std::string name;
    for (auto component = components.begin() + static_cast<std::ptrdiff_t>(prefix.size());
         component != components.end(); ++component) {
      if (!name.empty()) {
        name += '/';
      }
      name += lossy_text(*component);
    }
    return name;
  }

  DirectoryWalk walker_;
  std::string prefix_;
  bool finished_ = false;
};

}  // namespace

FilesystemSource::FilesystemSource(std::string root) : root_(std::move(root)) {}

std::string_view FilesystemSource::root_path() const { return root_; }

bool FilesystemSource::has_package(std::string_view package) const {
  const std::string path = join_path(root_, package);
  if (path.find('\0') != std::string::npos) {
    return false;
  }
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

std::vector<std::string> FilesystemSource::package_list() {
  if (cached_packages_) {
    return *cached_packages_;
  }
  std::vector<std::string> packages;
  DirectoryWalk walk(root_, WalkSettings{.min_depth = 1, .max_depth = 1});
  while (std::optional<WalkStep> step = walk.next()) {
    if (*step && step->value().type == WalkEntryType::Directory) {
      packages.push_back(lossy_text(last_component(step->value().path)));
    }
  }
  std::sort(packages.begin(), packages.end());
  cached_packages_ = packages;
  return packages;
}

std::expected<std::unique_ptr<ReadSeek>, PackageSourceError> FilesystemSource::read_file(std::string_view path) const {
  auto stream = FileReadSeek::open(join_path(root_, path));
  if (!stream) {
    // Named by its package path, as a sheet's or a sound's errors name it:
    // the lookup that started the package load may be for another file. A
    // folder that cannot be listed is named by its path on disk instead,
    // where the walk met it.
    return std::unexpected(PackageSourceError::io_error(std::move(stream.error()).at_path(path)));
  }
  return std::make_unique<BufferedReadSeek>(std::move(*stream));
}

std::unique_ptr<FileListIter> FilesystemSource::iter_files(std::string_view package, std::string_view folder) const {
  return std::make_unique<FilesystemFileListIter>(join_path(join_path(root_, package), folder));
}

}  // namespace pawforge
