#pragma once

// The README's own words, for the tests that hold a table or a block of it
// to what the program does.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace pawforge_test {

// What follows `opening` in the README at `path`, to its end; empty, and a
// test failure naming the README, when it has no such text.
inline std::string readme_text_after(const char* path, std::string_view opening) {
  std::ifstream readme(path);
  std::stringstream text;
  text << readme.rdbuf();
  const std::string all = text.str();
  const auto start = all.find(opening);
  if (start == std::string::npos) {
    ADD_FAILURE() << "no \"" << opening << "\" in " << path;
    return {};
  }
  return all.substr(start + opening.size());
}

}  // namespace pawforge_test
