// Lookups in a loaded package against two bare map lookups, and the load of
// a package of 1,000 small files against just listing and reading them.

#include "datapack/data_store.hpp"
#include "datapack/file_read_seek.hpp"
#include "datapack/filesystem_source.hpp"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using pawforge::DataError;
using pawforge::DataStore;
using pawforge::FilesystemSource;
using pawforge::SourceManager;

// Number of files written into the package, the number of names the lookup benchmarks cycle
// through, and the item count each load and listing iteration reports.
constexpr int FILES = 1000;

// The type the benchmarked DataStore holds; "blobs" is the folder that BenchPackage writes every
// file into, and ".bin" is the ending every name from name_of carries.
struct Blob {
  static constexpr std::string_view folder_name = "blobs";
  static constexpr std::array<std::string_view, 1> file_endings = {".bin"};

  std::vector<std::byte> bytes;

  // Keeps the whole stream as raw bytes and ignores the name and package arguments; a failed
  // read_to_end is passed on as DataError::io_error.
  static std::expected<Blob, DataError> load(std::unique_ptr<pawforge::ReadSeek> stream, std::string_view,
                                             pawforge::PackageSource&) {
    Blob blob;
    if (auto read = stream->read_to_end(blob.bytes); !read) {
      return std::unexpected(DataError::io_error(read.error()));
    }
    return blob;
  }
};

// Spreads the files over ten sub-folders by the last digit of the index, 100 files each; for
// example, 123 gives "group3/file123.bin".
std::string name_of(int index) { return "group" + std::to_string(index % 10) + "/file" + std::to_string(index) + ".bin"; }

// A package "common" of FILES files of 64 bytes in ten sub-folders, made
// once and removed at exit.
class BenchPackage {
 public:
  // mkdtemp rewrites the XXXXXX in place to make a fresh folder; without it no benchmark can run,
  // so failure aborts.
  BenchPackage() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pawforge-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    root_ = pattern;
    for (int i = 0; i < FILES; ++i) {
      const std::filesystem::path file = root_ / "common" / "blobs" / name_of(i);
      std::filesystem::create_directories(file.parent_path());
      // Each file is 64 copies of one letter, cycling every 26 files: file 0 is all 'a', file 27
      // all 'b'.
      std::ofstream(file, std::ios::binary) << std::string(64, static_cast<char>('a' + i % 26));
    }
  }
  // Not copyable, so the folder is removed by exactly one destructor.
  BenchPackage(const BenchPackage&) = delete;
  BenchPackage& operator=(const BenchPackage&) = delete;
  ~BenchPackage() { std::filesystem::remove_all(root_); }

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// The function-local static builds the package on the first call only, and its destructor removes
// the folder at exit.
const std::filesystem::path& package_root() {
  static const BenchPackage package;
  return package.root();
}

// Each call makes a new SourceManager with one filesystem source on the package root.
std::shared_ptr<SourceManager> sources_on_package() {
  auto sources = std::make_shared<SourceManager>();
  sources->add_source(std::make_unique<FilesystemSource>(package_root().string()));
  return sources;
}

// The first get_id also serves as the check that the package is usable before any timing starts.
void BM_LookupInLoadedPackage(benchmark::State& state) {
  DataStore<Blob> store(sources_on_package());
  if (!store.get_id("common", name_of(0))) {
    state.SkipWithError("package did not load");
    return;
  }
  // With the data folder gone, any file access would fail the lookups.
  const std::filesystem::path moved = package_root().string() + "-away";
  // Renamed back after the loop, also after a failed lookup breaks it, so the later benchmarks
  // still find the folder.
  std::filesystem::rename(package_root(), moved);
  std::vector<std::string> names;
  for (int i = 0; i < FILES; ++i) {
    names.push_back(name_of(i));
  }
  std::size_t next = 0;
  for (auto _ : state) {
    auto id = store.get_id("common", names[next]);
    if (!id) {
      state.SkipWithError("lookup failed");
      break;
    }
    benchmark::DoNotOptimize(id);
    // Cycles through all 1,000 names, wrapping from 999 to 0, so no single entry stays hot.
    next = (next + 1) % names.size();
  }
  std::filesystem::rename(moved, package_root());
}
BENCHMARK(BM_LookupInLoadedPackage);

// The floor for a lookup: the same two finds on maps of the same shape.
void BM_TwoMapLookups(benchmark::State& state) {
  // Same shape as the lookup path: package name, then file name, then id; every name is inserted,
  // so the unchecked finds below always hit.
  pawforge::PackageIds packages;
  for (int i = 0; i < FILES; ++i) {
    packages["common"][name_of(i)] = static_cast<pawforge::DataId>(i + 1);
  }
  std::vector<std::string> names;
  for (int i = 0; i < FILES; ++i) {
    names.push_back(name_of(i));
  }
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string_view package = "common";
    const auto names_of_package = packages.find(package);
    auto id = names_of_package->second.find(std::string_view(names[next]))->second;
    benchmark::DoNotOptimize(id);
    next = (next + 1) % names.size();
  }
}
BENCHMARK(BM_TwoMapLookups);

void BM_LoadPackageOf1000Files(benchmark::State& state) {
  const auto sources = sources_on_package();
  for (auto _ : state) {
    // A new store per iteration, so each pass loads the whole package again rather than finding it
    // already loaded.
    DataStore<Blob> store(sources);
    if (!store.load_package("common")) {
      state.SkipWithError("load failed");
      break;
    }
    benchmark::DoNotOptimize(store.slots().data());
  }
  // Reports files per second.
  state.SetItemsProcessed(state.iterations() * FILES);
}
BENCHMARK(BM_LoadPackageOf1000Files)->Unit(benchmark::kMillisecond);

// What a load cannot avoid: the listing, and opening and reading each file.
void BM_ListAndReadFilesOnly(benchmark::State& state) {
  // Only the source, with no store: the lower bound against which BM_LoadPackageOf1000Files is
  // read.
  const FilesystemSource source(package_root().string());
  for (auto _ : state) {
    auto listing = source.iter_files("common", "blobs");
    std::size_t bytes = 0;
    while (auto step = listing->next()) {
      // Each listed name is joined under "common/blobs/" to form the path read_file takes.
      auto stream = source.read_file("common/blobs/" + **step);
      std::vector<std::byte> content;
      // A failed read adds 0; the sum keeps the reads from being optimised away.
      bytes += (*stream)->read_to_end(content).value_or(0);
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * FILES);
}
BENCHMARK(BM_ListAndReadFilesOnly)->Unit(benchmark::kMillisecond);

void BM_ListFilesOnly(benchmark::State& state) {
  const FilesystemSource source(package_root().string());
  for (auto _ : state) {
    auto listing = source.iter_files("common", "blobs");
    std::size_t count = 0;
    while (auto step = listing->next()) {
      // Counts only listing steps that hold a name, not those that hold an error.
      count += step->has_value() ? 1 : 0;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * FILES);
}
BENCHMARK(BM_ListFilesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
