#include "startup/launch_choices.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The fenced block below the README's "## Options" heading.
std::string readme_options_block() {
  std::ifstream readme(PAWFORGE_README);
  std::stringstream text;
  text << readme.rdbuf();
  const std::string all = text.str();
  const std::string opening = "## Options\n\n```\n";
  const auto start = all.find(opening);
  if (start == std::string::npos) {
    ADD_FAILURE() << "no Options block in " << PAWFORGE_README;
    return {};
  }
  const auto body = start + opening.size();
  return all.substr(body, all.find("```\n", body) - body);
}

TEST(Readme, OptionsBlockIsTheProgramsOwnHelpText) {
  EXPECT_EQ(readme_options_block(), pawforge::usage_text(pawforge::HELP_BRIEF, pawforge::ENGINE_OPTIONS));
}

}  // namespace
