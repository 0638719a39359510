/*
 * Turns the parsed engine options and the game's defaults into LaunchChoices. The "interpolate"
 * value passes a strict decimal check before strtod, so only complete numbers, "inf" and "NaN" are
 * read.
 */
#include "startup/launch_choices.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace pawforge {
namespace {

std::size_t skip_digits(std::string_view text, std::size_t at) {
  // isdigit gets an unsigned char value, because passing a negative char to it is undefined.
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
    ++at;
  }
  return at;
}

// Optional sign, then digits with an optional fraction and an optional
// exponent, or one of the words "inf" and "NaN"; nothing else, not even
// surrounding blanks.
bool is_decimal_number(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    ++at;
  }
  const std::string_view rest = text.substr(at);
  // The words are case-sensitive: "Inf" and "nan" are rejected, while "-inf" and "+NaN" pass.
  if (rest == "inf" || rest == "NaN") {
    return true;
  }
  const std::size_t integer_end = skip_digits(text, at);
  bool has_digits = integer_end > at;
  at = integer_end;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction_end = skip_digits(text, at + 1);
    has_digits = has_digits || fraction_end > at + 1;
    at = fraction_end;
  }
  // Digits on either side of the point suffice: ".5" and "5." pass, "." and "" fail. This also
  // guarantees read_decimal a non-empty text.
  if (!has_digits) {
    return false;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      ++at;
    }
    const std::size_t exponent_end = skip_digits(text, at);
    // An exponent marker needs digits: "1e" and "1e+" fail.
    if (exponent_end == at) {
      return false;
    }
    at = exponent_end;
  }
  return at == text.size();
}

std::optional<double> read_decimal(std::string_view text) {
  if (!is_decimal_number(text)) {
    return std::nullopt;
  }
  // The sign is split off here so that "inf" and "NaN" carry it too.
  const std::string_view unsigned_part = text.substr(text[0] == '+' || text[0] == '-' ? 1 : 0);
  const bool negative = text[0] == '-';
  double magnitude = 0.0;
  if (unsigned_part == "inf") {
    magnitude = HUGE_VAL;
  } else if (unsigned_part == "NaN") {
    magnitude = std::nan("");
  } else {
    // The engine never changes the C locale, so strtod reads "." as the
    // decimal point; out-of-range values become infinity or zero.
    const std::string digits(unsigned_part);
    magnitude = std::strtod(digits.c_str(), nullptr);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<double> settle_fps_limit(const std::optional<std::string>& value) {
  const std::optional<double> number = value ? read_decimal(*value) : std::nullopt;
  // "0", "-0" and "0.0" all compare equal to zero and mean no cap.
  if (number && *number == 0.0) {
    return std::nullopt;
  }
  // Negated so that NaN, which compares false, takes the default too.
  if (!number || !(*number >= LOWEST_FPS_LIMIT)) {
    // Absent, "abc", "0.5", "-inf" and "NaN" each give 120, while "inf" becomes an infinite cap.
    // Absent includes "interpolate" not being given, so the cap is 120 even without interpolation.
    return DEFAULT_FPS_LIMIT;
  }
  return number;
}

LaunchChoices settle_launch_choices(const ParsedOptions& options, const GameInfo& info) {
  LaunchChoices choices;
  // "window" wins over "fullscreen" when both are given, so "-fw" is windowed. "no-interpolate"
  // wins over "interpolate" the same way.
  if (options.given("window")) {
    choices.fullscreen = false;
  } else if (options.given("fullscreen")) {
    choices.fullscreen = true;
  } else {
    choices.fullscreen = info.default_fullscreen;
  }
  if (options.given("no-interpolate")) {
    choices.interpolate = false;
  } else if (options.given("interpolate")) {
    choices.interpolate = true;
  } else {
    choices.interpolate = info.default_interpolate;
  }
  choices.fps_limit = settle_fps_limit(options.value("interpolate"));
  // Either side can turn kiosk on; the command line can never turn it off.
  choices.kiosk = info.kiosk || options.given("kiosk");
  return choices;
}

std::vector<std::string> program_arguments(int argc, const char* const argv[]) {
  std::vector<std::string> arguments;
  // argv[0] is skipped; an argc of 0 or 1 yields an empty list.
  for (int i = 1; i < argc; ++i) {
    arguments.emplace_back(argv[i]);
  }
  return arguments;
}

std::expected<LaunchChoices, HelpExit> read_command_line(std::span<const std::string> arguments,
                                                         const GameInfo& info) {
  const auto parsed = parse_command_line(arguments, ENGINE_OPTIONS);
  if (!parsed) {
    return std::unexpected(
        HelpExit{display_text(parsed.error()) + "\n" + usage_text(PARSE_FAILED_BRIEF, ENGINE_OPTIONS)});
  }
  // Help is checked only after a successful parse, so "--help --bogus" shows the error and usage
  // instead.
  if (parsed->given("help")) {
    return std::unexpected(HelpExit{usage_text(HELP_BRIEF, ENGINE_OPTIONS)});
  }
  return settle_launch_choices(*parsed, info);
}

}  // namespace pawforge
