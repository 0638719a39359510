#pragma once

// A small option parser: long options ("--name", "--name value",
// "--name=value"), one-character short options ("-f"), "--" to end the
// options; every other argument is accepted and ignored. Each option may be
// given at most once.

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pawforge {

struct OptionSpec {
  std::string_view long_name;
  std::string_view short_name;  // empty, or one character
  bool takes_value = false;     // a value is then required whenever the option is given
  std::string_view value_hint;  // shown in the usage text after the long name
  std::string_view help;
};

struct CommandLineError {
  enum class Kind { ArgumentMissing, UnrecognizedOption, OptionDuplicated, UnexpectedArgument };
  Kind kind;
  // The option as the user wrote it, or its long name for a duplicate.
  std::string option;
};

std::string display_text(const CommandLineError& error);

// What the parser found, by option: whether it was given and its value.
class ParsedOptions {
 public:
  explicit ParsedOptions(std::span<const OptionSpec> table);

  bool given(std::string_view long_name) const;
  // The value of an option that takes one; absent when it was not given.
  std::optional<std::string> value(std::string_view long_name) const;

 private:
  friend std::expected<ParsedOptions, CommandLineError> parse_command_line(std::span<const std::string>,
                                                                           std::span<const OptionSpec>);

  void record(std::size_t option_index, std::optional<std::string> option_value);
  std::size_t times_given(std::size_t option_index) const;

  struct Occurrences {
    std::size_t count = 0;
    std::optional<std::string> first_value;
  };
  std::size_t index_of(std::string_view long_name) const;

  std::span<const OptionSpec> table_;
  std::vector<Occurrences> occurrences_;
};

// `arguments` excludes the program's own name.
std::expected<ParsedOptions, CommandLineError> parse_command_line(std::span<const std::string> arguments,
                                                                  std::span<const OptionSpec> table);

// The brief, "\n\nOptions:\n", one row per option joined by "\n", and "\n".
// A row is its option names padded to 24 columns (or followed by a line break
// and 24 spaces when longer) and its help refilled into lines of at most 54
// characters, each continuation indented by 24 spaces.
std::string usage_text(std::string_view brief, std::span<const OptionSpec> table);

}  // namespace pawforge
