/*
 * Checks the text forms of the datapack error types. debug_text writes a kind name with its
 * payload nested in parentheses, with strings quoted and escaped. display_text gives the plain
 * message. IoError::from_os maps system error numbers to kinds. The DataError cases run as one
 * parameterized suite over a table of inputs and expected texts.
 */
#include "datapack/data_error.hpp"
#include "datapack/io_error.hpp"
#include "datapack/package_source_error.hpp"
#include "datapack/prepared_store_error.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

namespace {

using pawforge::DataError;
using pawforge::IoError;
using pawforge::IoErrorKind;
using pawforge::PackageSourceError;

struct DebugTextCase {
  const char* name;
  DataError error;
  std::string expected;
};
// Lets googletest show a failing case by its name rather than as a dump of its bytes.
void PrintTo(const DebugTextCase& c, std::ostream* os) { *os << c.name; }

const DebugTextCase DEBUG_TEXT_CASES[] = {
    {"package_not_found", DataError::package_not_found(), "PackageNotFound"},
    {"data_not_found", DataError::data_not_found(), "DataNotFound"},
    {"bad_name", DataError::bad_name(), "BadName"},
    {"list_error_from_the_system",
     DataError::package_list_error(PackageSourceError::io_error(IoError::from_os(ENOENT))),
     R"(PackageListError(IoError(Os { code: 2, kind: NotFound, message: "No such file or directory" })))"},
    {"list_error_generic", DataError::package_list_error(PackageSourceError::generic()), "PackageListError(Generic)"},
    {"list_error_prefix", DataError::package_list_error(PackageSourceError::prefix_mismatch()),
     "PackageListError(PrefixMismatch(StripPrefixError))"},
    {"io_error_raised_by_a_load", DataError::io_error(IoError::custom(IoErrorKind::UnexpectedEof, "cut \"short\"")),
     R"(IoError(Custom { kind: UnexpectedEof, error: "cut \"short\"" }))"},
    {"bad_data_plain", DataError::bad_data("common/sheets/a.png: Invalid PNG signature."),
     R"(BadData("common/sheets/a.png: Invalid PNG signature."))"},
    {"bad_data_quotes_and_backslashes", DataError::bad_data(R"(say "hi" \ bye)"), R"(BadData("say \"hi\" \\ bye"))"},
    {"bad_data_control_characters", DataError::bad_data(std::string("a\nb\tc\rd\0e\x1b" "f\x7f", 12)),
     R"(BadData("a\nb\tc\rd\0e\u{1b}f\u{7f}"))"},
    {"bad_data_c1_control_and_other_text", DataError::bad_data("\xC2\x85 caf\xC3\xA9 'x'"),
     "BadData(\"\\u{85} caf\xC3\xA9 'x'\")"},
};

class DataErrorDebugText : public ::testing::TestWithParam<DebugTextCase> {};

TEST_P(DataErrorDebugText, NamesTheKindAndItsPayload) { EXPECT_EQ(debug_text(GetParam().error), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, DataErrorDebugText, ::testing::ValuesIn(DEBUG_TEXT_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// ELOOP has no kind of its own and falls to Other. The display text of an OS error is the system's
// message for that number.
TEST(IoErrorFromOs, ClassifiesTheErrorNumbersThatCallersBranchOn) {
  EXPECT_EQ(IoError::from_os(ENOENT).kind, IoErrorKind::NotFound);
  EXPECT_EQ(IoError::from_os(ENOTDIR).kind, IoErrorKind::NotADirectory);
  EXPECT_EQ(IoError::from_os(EACCES).kind, IoErrorKind::PermissionDenied);
  EXPECT_EQ(IoError::from_os(EINVAL).kind, IoErrorKind::InvalidInput);
  EXPECT_EQ(IoError::from_os(ELOOP).kind, IoErrorKind::Other);
  EXPECT_EQ(display_text(IoError::from_os(ENOENT)), "No such file or directory");
}

TEST(PreparedStoreErrorText, DisplayAndDebugTexts) {
  using pawforge::PreparedStoreError;
  EXPECT_EQ(display_text(PreparedStoreError::AlreadyConnected),
            "The provided DataStore is already associated with a PreparedStore.");
  EXPECT_EQ(display_text(PreparedStoreError::WrongDataStore),
            "The provided DataStore is not the one used to create this PreparedStore.");
  EXPECT_EQ(debug_text(PreparedStoreError::AlreadyConnected), "AlreadyConnected");
  EXPECT_EQ(debug_text(PreparedStoreError::WrongDataStore), "WrongDataStore");
}

}  // namespace
