#pragma once

// What a resource type T gives the DataStore<T> that loads it:
//
//   struct Sheet {
//     static constexpr std::string_view folder_name = "sheets";
//     static constexpr std::array<std::string_view, 1> file_endings = {".png"};
//     static std::expected<Sheet, DataError> load(std::unique_ptr<ReadSeek> stream,
//                                                 std::string_view path, PackageSource& source);
//   };
//
// folder_name is the type folder inside a package; file_endings are the
// accepted endings of file names, compared byte for byte (case counts); load
// turns one open file into a T. `path` is the file's package path
// ("common/sheets/objects.png") and `source` the source it came from, for
// opening companion files. A type without these members (a shader) can still
// have a store that is linked and synced, but never loads anything.

#include "datapack/data_error.hpp"
#include "datapack/package_source.hpp"
#include "datapack/read_seek.hpp"

#include <concepts>
#include <expected>
#include <memory>
#include <ranges>
#include <string_view>

namespace pawforge {

template <class T>
concept DataObject = requires(std::unique_ptr<ReadSeek> stream, std::string_view path, PackageSource& source) {
  { T::folder_name } -> std::convertible_to<std::string_view>;
  requires std::ranges::input_range<decltype(T::file_endings)>;
  requires std::convertible_to<std::ranges::range_reference_t<decltype(T::file_endings)>, std::string_view>;
  { T::load(std::move(stream), path, source) } -> std::same_as<std::expected<T, DataError>>;
};

}  // namespace pawforge
