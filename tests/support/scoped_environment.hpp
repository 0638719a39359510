#pragma once

// Changes this process's environment for as long as the object lives, and
// puts every variable it touched back as it was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pawforge_test {

class ScopedEnvironment {
 public:
  // `set` holds "NAME=value" entries; `unset` names variables to remove.
  ScopedEnvironment(const std::vector<std::string>& set, const std::vector<std::string>& unset) {
    for (const std::string& name : unset) {
      save(name);
      EXPECT_EQ(::unsetenv(name.c_str()), 0) << name;
    }
    for (const std::string& entry : set) {
      const std::size_t equals = entry.find('=');
      const std::string name = entry.substr(0, equals);
      save(name);
      EXPECT_EQ(::setenv(name.c_str(), entry.substr(equals + 1).c_str(), 1), 0) << name;
    }
  }

  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  // Backwards, so that a variable touched twice ends as it first was.
  ~ScopedEnvironment() {
    for (auto saved = saved_.rbegin(); saved != saved_.rend(); ++saved) {
      if (saved->second.has_value()) {
        ::setenv(saved->first.c_str(), saved->second->c_str(), 1);
      } else {
        ::unsetenv(saved->first.c_str());
      }
    }
  }

 private:
  void save(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace pawforge_test
