/*
 * Table-driven tests of the text forms of the two audio error types. AudioError's display text
 * must be its fixed prefix followed by the carried text alone. OpenAlError's text and debug text
 * must match for each ALC or AL code, code 0, unknown codes and I/O messages. Each entry's name
 * labels its generated test and its printed parameter.
 */
#include "audio/audio_backend.hpp"
#include "audio/openal/openal_error.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using pawforge::AudioError;
using pawforge::openal::OpenAlError;

struct DisplayCase {
  const char* name;
  AudioError error;
  const char* text;
};
// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

// The empty carried texts check that the prefix keeps its trailing blank even when nothing follows
// it.
const DisplayCase DISPLAY_CASES[] = {
    {"openal_failed", AudioError::open_al_failed("invalid device"), "OpenAL failed: invalid device"},
    {"openal_failed_empty_keeps_the_blank", AudioError::open_al_failed(""), "OpenAL failed: "},
    {"resource_load_failed", AudioError::resource_load_failed("no store"), "Failed to load resource: no store"},
    {"resource_load_failed_empty_keeps_the_blank", AudioError::resource_load_failed(""), "Failed to load resource: "},
};

class AudioErrorDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(AudioErrorDisplay, IsThePrefixAndTheCarriedTextAlone) {
  EXPECT_EQ(display_text(GetParam().error), GetParam().text);
}

// The name lambda turns each entry's name into the test suffix, so names must be unique
// identifiers of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AudioErrorDisplay, ::testing::ValuesIn(DISPLAY_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

struct CodeCase {
  const char* name;
  OpenAlError error;
  const char* text;
  const char* debug;
};
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

// ALC code 0 maps to NullResult, not a generic error. Codes outside the known set become
// Unrecognised kinds whose text and debug text show the code in hex, and Io carries its message
// verbatim.
const CodeCase CODE_CASES[] = {
    {"alc_invalid_device", OpenAlError::from_alc_code(ALC_INVALID_DEVICE), "invalid device", "InvalidDevice"},
    {"alc_invalid_context", OpenAlError::from_alc_code(ALC_INVALID_CONTEXT), "invalid context", "InvalidContext"},
    {"alc_zero_is_a_null_result", OpenAlError::from_alc_code(0),
     "OpenAL returned no object and reported no error", "NullResult"},
    {"alc_unknown_code", OpenAlError::from_alc_code(0x1234), "unrecognised ALC error 0x1234",
     "UnrecognisedAlc(0x1234)"},
    {"al_invalid_name", OpenAlError::from_al_code(AL_INVALID_NAME), "invalid name", "InvalidName"},
    {"al_invalid_operation", OpenAlError::from_al_code(AL_INVALID_OPERATION), "invalid operation",
     "InvalidOperation"},
    {"al_out_of_memory", OpenAlError::from_al_code(AL_OUT_OF_MEMORY), "out of memory", "OutOfMemory"},
    {"al_unknown_code", OpenAlError::from_al_code(0x9999), "unrecognised AL error 0x9999", "UnrecognisedAl(0x9999)"},
    {"io_shows_its_own_text", OpenAlError::io("libopenal.so: cannot open"), "libopenal.so: cannot open",
     "Io(\"libopenal.so: cannot open\")"},
};

class OpenAlErrorCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(OpenAlErrorCodes, MapToKindsWithTextAndDebugName) {
  EXPECT_EQ(GetParam().error.text(), GetParam().text);
  EXPECT_EQ(GetParam().error.debug_text(), GetParam().debug);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenAlErrorCodes, ::testing::ValuesIn(CODE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
