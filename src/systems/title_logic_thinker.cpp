#include "systems/title_logic_thinker.hpp"

#include "gameloop/game_control.hpp"
#include "gameloop/resource_lookup.hpp"
#include "objects/play_scene.hpp"
#include "objects/prop_value.hpp"
#include "objects/singletons.hpp"
#include "objects/spawners.hpp"
#include "scene/scene.hpp"
#include "systems/scene_switch.hpp"
#include "systems/title_pages.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace grovewheel {

namespace {

// A new TitleState starts this far into its first page step, so the first
// page appears after 60 ticks.
constexpr std::uint32_t FIRST_COUNTER = 121;
// The intro music starts on the fifth think of a new title scene, and is
// tried again at this count of every later page step while none plays.
constexpr std::uint32_t MUSIC_COUNTER = 125;
// Ticks per page.
constexpr std::uint32_t PAGE_TICKS = 180;

pawforge::VoiceParams intro_voice() {
  pawforge::VoiceParams params;
  params.gain = 0.2f;
  params.relative = true;
  params.looping = true;
  return params;
}

// Moves on to the next page in the other box; the very first step types
// page 0 into the left box.
void step_page(TitleState& state) {
  const auto next_page = [&state] { return (state.page + 1) % static_cast<std::uint32_t>(TITLE_PAGES.size()); };
  if (state.typing_a) {
    state.page = next_page();
    state.typing_a = false;
    state.typing_b = true;
  } else if (state.typing_b) {
    state.page = next_page();
    state.typing_a = true;
    state.typing_b = false;
  } else {
    state.typing_a = true;
  }
  state.counter = 0;
}

}  // namespace

void TitleLogicThinker::start(pawforge::SceneComponents&, pawforge::SceneControl<TitleScene>& scene,
                              pawforge::GameControl& control) {
  intro_music_ = pawforge::sound_id(control, "common", "music-intro.ogg");
  spawn_title_sprite(scene, 96.0, {PropValue::Number(0.0), PropValue::Bool(false)});
  spawn_title_sprite(scene, 288.0, {PropValue::Number(0.0), PropValue::Bool(true)});
}

void TitleLogicThinker::think(pawforge::SceneComponents& components, pawforge::SceneControl<TitleScene>&,
                              pawforge::GameControl& control) {
  // The first think makes the title's state; every later one counts on.
  std::optional<TitleState>& slot = components.store_mut<TitleState>().singleton_mut();
  if (!slot) {
    slot.emplace();
    slot->counter = FIRST_COUNTER;
  } else {
    slot->counter += 1;
    if (slot->counter == MUSIC_COUNTER && !voice_) {
      voice_ = control.audio->play_sound_with(intro_music_, intro_voice());
    }
  }
  TitleState& state = *slot;

  if (state.counter >= PAGE_TICKS) {
    step_page(state);
  }

  const std::string_view page = TITLE_PAGES[state.page];
  const std::string shown(page.substr(0, std::min<std::size_t>(state.counter, page.size())));
  if (state.typing_a) {
    state.text_a = shown;
  }
  if (state.typing_b) {
    state.text_b = shown;
  }

  if (start_pressed(control.input)) {
    switch_to(control, std::make_unique<pawforge::Scene<PlayScene>>());
  }
}

void TitleLogicThinker::end(pawforge::SceneComponents&, pawforge::SceneControl<TitleScene>&,
                            pawforge::GameControl& control) {
  if (voice_) {
    control.audio->stop_voice(*voice_);
  }
}

}  // namespace grovewheel
