/*
 * Table test that display_text of an InitError gives the carried error's own text behind a prefix
 * for its kind: SDL subsystem, renderer or audio. Each row carries a name that PrintTo and the
 * instantiation lambda use to label the case.
 */
#include "gameloop/init_error.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using pawforge::InitError;

struct InitErrorCase {
  const char* name;
  InitError error;
  const char* text;
};
// gtest prints the row's name instead of dumping the struct's bytes.
void PrintTo(const InitErrorCase& c, std::ostream* os) { *os << c.name; }

// The last row shows that the prefix stays when the carried text is empty.
const InitErrorCase INIT_ERROR_CASES[] = {
    {"sdl_main", {InitError::Sdl{pawforge::SdlSubsystem::Main, "no memory"}}, "SDL Main subsystem: no memory"},
    {"sdl_event", {InitError::Sdl{pawforge::SdlSubsystem::Event, "busy"}}, "SDL Event subsystem: busy"},
    {"sdl_video", {InitError::Sdl{pawforge::SdlSubsystem::Video, "No available video device"}},
     "SDL Video subsystem: No available video device"},
    {"renderer", {InitError::Renderer{{pawforge::RendererError::InitFailed, "No renderers available"}}},
     "Renderer init failed: No renderers available"},
    {"audio", {InitError::Audio{pawforge::AudioError::open_al_failed("invalid device")}},
     "OpenAL failed: invalid device"},
    {"audio_with_empty_text", {InitError::Audio{pawforge::AudioError::resource_load_failed("")}},
     "Failed to load resource: "},
};

class InitErrorText : public ::testing::TestWithParam<InitErrorCase> {};

TEST_P(InitErrorText, IsTheCarriedErrorsText) {
  EXPECT_EQ(pawforge::display_text(GetParam().error), GetParam().text);
}

// Each row's name becomes its test name, for example Cases/InitErrorText.renderer. The names must
// therefore be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, InitErrorText, ::testing::ValuesIn(INIT_ERROR_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
