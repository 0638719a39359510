/*
 * Parses an argument list against a table of option specs into per-option counts and first values,
 * and lays the same table out as usage text. parse_command_line walks the arguments once. For each
 * argument it collects the table indexes of the names it carries and any value written inside it,
 * then records each option through ParsedOptions' private record. Duplicates are checked only
 * after the whole list is read. ParsedOptions keeps a span of the table, so the table must outlive
 * it, and later lookups go by long name.
 */
#include "startup/command_line.hpp"

#include "base/panic.hpp"
#include "base/utf8.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace pawforge {
namespace {

// Help text starts in this column; a row whose names reach it moves its help to the next line.
constexpr std::size_t HELP_COLUMN = 24;
constexpr std::size_t HELP_WIDTH = 54;

// Linear scan returning the first match. Empty names in the table are skipped, so "--=x", whose
// long name is empty, is unrecognized rather than matching an option without a long name.
std::optional<std::size_t> find_option(std::span<const OptionSpec> table, std::string_view name, bool is_long) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string_view candidate = is_long ? table[i].long_name : table[i].short_name;
    if (!candidate.empty() && candidate == name) {
      return i;
    }
  }
  return std::nullopt;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Runs of blanks collapse and leading or trailing ones vanish; empty or all-blank text yields no
// words. The views point into text, which must outlive them.
std::vector<std::string_view> split_words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && is_space(text[at])) {
      ++at;
    }
    const std::size_t begin = at;
    while (at < text.size() && !is_space(text[at])) {
      ++at;
    }
    if (at > begin) {
      words.push_back(text.substr(begin, at - begin));
    }
  }
  return words;
}

// Greedy refill; a word longer than the width stands alone on its line.
std::vector<std::string> refill(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t line_width = 0;
  // Example at width 4: "a bb ccc" starts with "a" (1), then 1+1+2=4 fits for "a bb", then 4+1+3=8
  // does not, so "ccc" starts a new line.
  for (const std::string_view word : split_words(text)) {
    const std::size_t word_width = utf8_character_count(word);
    if (line.empty()) {
      line = word;
      line_width = word_width;
    } else if (line_width + 1 + word_width <= width) {
      line += ' ';
      line += word;
      line_width += 1 + word_width;
    } else {
      lines.push_back(std::move(line));
      line = word;
      line_width = word_width;
    }
  }
  if (!line.empty()) {
    lines.push_back(std::move(line));
  }
  return lines;
}

struct NamedOption {
  std::size_t index;
  std::string written;
};

}  // namespace

std::string display_text(const CommandLineError& error) {
  switch (error.kind) {
    case CommandLineError::Kind::ArgumentMissing:
      return fmt::format("Argument to option '{}' missing", error.option);
    case CommandLineError::Kind::UnrecognizedOption:
      return fmt::format("Unrecognized option: '{}'", error.option);
    case CommandLineError::Kind::OptionDuplicated:
      return fmt::format("Option '{}' given more than once", error.option);
    case CommandLineError::Kind::UnexpectedArgument:
      return fmt::format("Option '{}' does not take an argument", error.option);
  }
  // The switch covers every Kind; only a value outside the enum reaches here.
  PF_FATAL("Unknown command-line error kind {}", static_cast<int>(error.kind));
}

ParsedOptions::ParsedOptions(std::span<const OptionSpec> table) : table_(table), occurrences_(table.size()) {}

// Lookup is by long name only; a name absent from the table panics rather than reading as "not
// given".
std::size_t ParsedOptions::index_of(std::string_view long_name) const {
  const auto index = find_option(table_, long_name, true);
  if (!index) {
    PF_FATAL("Option '{}' is not in the option table", long_name);
  }
  return *index;
}

bool ParsedOptions::given(std::string_view long_name) const { return occurrences_[index_of(long_name)].count > 0; }

std::optional<std::string> ParsedOptions::value(std::string_view long_name) const {
  return occurrences_[index_of(long_name)].first_value;
}

// Only the first value is kept; later occurrences just raise the count, which parse_command_line
// then reports as a duplicate.
void ParsedOptions::record(std::size_t option_index, std::optional<std::string> option_value) {
  Occurrences& slot = occurrences_.at(option_index);
  if (slot.count == 0) {
    slot.first_value = std::move(option_value);
  }
  ++slot.count;
}

std::size_t ParsedOptions::times_given(std::size_t option_index) const { return occurrences_.at(option_index).count; }

std::expected<ParsedOptions, CommandLineError> parse_command_line(std::span<const std::string> arguments,
                                                                  std::span<const OptionSpec> table) {
  using Kind = CommandLineError::Kind;
  ParsedOptions parsed(table);
  std::size_t next = 0;
  while (next < arguments.size()) {
    // next also advances when an option takes the following argument as its value, so a consumed
    // value is never examined as an option.
    const std::string_view argument = arguments[next++];
    if (argument == "--") {
      break;
    }
    // A lone "-" and words not starting with "-" are skipped.
    if (argument.size() < 2 || argument[0] != '-') {
      continue;
    }

    std::vector<NamedOption> names;
    std::optional<std::string> inline_value;
    if (argument[1] == '-') {
      const std::string_view tail = argument.substr(2);
      // Without "=", npos makes substr keep the whole tail. "--interpolate=" gives an empty inline
      // value, not a missing one.
      const std::size_t equals = tail.find('=');
      const std::string_view name = tail.substr(0, equals);
      if (equals != std::string_view::npos) {
        inline_value = std::string(tail.substr(equals + 1));
      }
      const auto index = find_option(table, name, true);
      if (!index) {
        return std::unexpected(CommandLineError{Kind::UnrecognizedOption, std::string(name)});
      }
      names.push_back({*index, std::string(name)});
    } else {
      // In a run of short options ("-fw") the characters after one that takes
      // a value are its value. Options are matched by character, so a name
      // written with a multi-byte character is reported whole.
      std::size_t at = 1;
      while (at < argument.size()) {
        const std::size_t length = utf8_character_length(argument.substr(at));
        const std::string_view name = argument.substr(at, length);
        const auto index = find_option(table, name, false);
        if (!index) {
          return std::unexpected(CommandLineError{Kind::UnrecognizedOption, std::string(name)});
        }
        names.push_back({*index, std::string(name)});
        at += length;
        // The break ends the run, so a value-taking option is always the last name and its value
        // is the rest of the argument.
        if (table[*index].takes_value && at < argument.size()) {
          inline_value = std::string(argument.substr(at));
          break;
        }
      }
    }

    for (std::size_t n = 0; n < names.size(); ++n) {
      const NamedOption& option = names[n];
      if (!table[option.index].takes_value) {
        // Only the last name can own the inline value, as in "--window=1". In a short run a value
        // only follows a value-taking name, so this case comes from long options.
        if (n + 1 == names.size() && inline_value) {
          return std::unexpected(CommandLineError{Kind::UnexpectedArgument, option.written});
        }
        parsed.record(option.index, std::nullopt);
      } else if (inline_value) {
        // exchange empties inline_value, so it is handed to one option only.
        parsed.record(option.index, std::exchange(inline_value, std::nullopt));
      } else if (next < arguments.size()) {
        // The following argument is taken whatever it looks like, so "--interpolate --window"
        // records "--window" as the value.
        parsed.record(option.index, arguments[next++]);
      } else {
        return std::unexpected(CommandLineError{Kind::ArgumentMissing, option.written});
      }
    }
  }

  // Runs after the whole list, in table order. A later unrecognized or missing-argument error is
  // therefore reported first, and among several duplicates the earliest in the table is named.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (parsed.times_given(i) > 1) {
      const OptionSpec& spec = table[i];
      const std::string_view name = spec.long_name.empty() ? spec.short_name : spec.long_name;
      return std::unexpected(CommandLineError{Kind::OptionDuplicated, std::string(name)});
    }
  }
  return parsed;
}

std::string usage_text(std::string_view brief, std::span<const OptionSpec> table) {
  const std::string help_indent = "\n" + std::string(HELP_COLUMN, ' ');
  // When any option has a short name, rows without one get four spaces in its place so long names
  // line up.
  const bool any_short = std::any_of(table.begin(), table.end(), [](const OptionSpec& o) { return !o.short_name.empty(); });

  std::vector<std::string> rows;
  for (const OptionSpec& option : table) {
    std::string row = "    ";
    if (!option.short_name.empty()) {
      row += '-';
      row += option.short_name;
      row += option.long_name.empty() ? " " : ", ";
    } else if (any_short) {
      row += "    ";
    }
    if (!option.long_name.empty()) {
      row += "--";
      row += option.long_name;
      row += ' ';
    }
    if (option.takes_value) {
      row += option.value_hint;
    }
    // Example with the engine table: "    -f, --fullscreen " is 21 characters and gets 3 spaces. "
    // --interpolate FPS_LIMIT" is 31, so its help starts on the next line.
    const std::size_t width = utf8_character_count(row);
    if (width < HELP_COLUMN) {
      row.append(HELP_COLUMN - width, ' ');
    } else {
      row += help_indent;
    }
    const std::vector<std::string> help_lines = refill(option.help, HELP_WIDTH);
    for (std::size_t i = 0; i < help_lines.size(); ++i) {
      if (i > 0) {
        row += help_indent;
      }
      row += help_lines[i];
    }
    rows.push_back(std::move(row));
  }

  std::string text(brief);
  text += "\n\nOptions:\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      text += '\n';
    }
    text += rows[i];
  }
  text += '\n';
  return text;
}

}  // namespace pawforge
