/*
 * Keeps the README's option block equal to usage_text of HELP_BRIEF and ENGINE_OPTIONS, so a
 * change to the option table fails here until the README matches it.
 */
#include "startup/launch_choices.hpp"

#include "support/readme_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fenced block below the README's "## Options" heading.
std::string readme_options_block() {
  const std::string block = pawforge_test::readme_text_after(PAWFORGE_README, "## Options\n\n```\n");
  // The text is cut at the closing fence; without one, find gives npos and the rest of the file is
  // compared.
  return block.substr(0, block.find("```\n"));
}

TEST(Readme, OptionsBlockIsTheProgramsOwnHelpText) {
  EXPECT_EQ(readme_options_block(), pawforge::usage_text(pawforge::HELP_BRIEF, pawforge::ENGINE_OPTIONS));
}

}  // namespace
