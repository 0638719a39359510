#pragma once

// The scene core: entities, typed component stores, change queues and the
// ordered thinker and drawer lists that the game loop drives.
//
//   // A component type: derive from ComponentOf<itself>.
//   struct Body : pawforge::ComponentOf<Body> { double x = 0.0, y = 0.0; };
//   struct GameState : pawforge::ComponentOf<GameState> { std::uint32_t fruit = 0; };
//
//   // A scene type: its value (default-constructed) and its start hook, which
//   // fills the system lists.
//   struct PlayScene {
//     static void start(pawforge::Scene<PlayScene>& scene, pawforge::GameControl& control) {
//       scene.thinkers().push_back(std::make_unique<MoveThinker>());
//       scene.drawers().push_back(std::make_unique<WorldDrawer>());
//     }
//   };
//   std::unique_ptr<pawforge::BaseScene> next = std::make_unique<pawforge::Scene<PlayScene>>();
//
//   class MoveThinker : public pawforge::ThinkerSystem<PlayScene> {
//     void think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
//                pawforge::GameControl& control) override {
//       // One store: in place. Singletons live in their type's store.
//       GameState& state = pawforge::singleton_or_default<GameState>(components);
//       // Several stores at once: borrowed here, returned in reverse order at
//       // the end of the scope, before the call ends.
//       pawforge::BorrowedStore<Body> bodies(components);
//       pawforge::BorrowedStore<Sprite> sprites(components);
//       for (auto& [body, entity] : bodies->flush_removals()) {   // dense rows, no virtual call
//         if (Sprite* sprite = sprites->get_mut(entity)) { ... } // index access + generation compare
//         if (body.y > 1000.0) scene.despawn(entity);            // applied after this call
//       }
//       // Spawns are queued; the entity's handle is decided when they apply.
//       scene.builder().with(Body{}).with(Sprite{});
//       scene.spawn();
//     }
//   };
//
//   // Drawers read stores in place; nullptr means the type is not registered.
//   const pawforge::PackedComponentStore<Body>* bodies = components.store<Body>();
//   for (const auto& [body, entity] : bodies->items()) { ... }

#include "scene/base_scene.hpp"
#include "scene/borrowed_store.hpp"
#include "scene/component.hpp"
#include "scene/component_store.hpp"
#include "scene/component_type_id.hpp"
#include "scene/context.hpp"
#include "scene/drawer_system.hpp"
#include "scene/entity.hpp"
#include "scene/entity_record.hpp"
#include "scene/null_component_store.hpp"
#include "scene/packed_component_store.hpp"
#include "scene/scene_components.hpp"
#include "scene/scene_contents.hpp"
#include "scene/scene_control.hpp"
#include "scene/singleton_or_default.hpp"
#include "scene/spawn_builder.hpp"
#include "scene/store_factory.hpp"
#include "scene/thinker_system.hpp"

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace pawforge {

template <class T>
class Scene;

// A scene type: a value that starts default-constructed, and a start hook
// run once, on the scene's first think, before any thinker's start. The hook
// loads what the scene needs and fills its thinker and drawer lists.
template <class T>
concept SceneType = std::default_initializable<T> && requires(Scene<T>& scene, GameControl& control) {
  T::start(scene, control);
};

// A scene of scene type T. Its behaviour lies in its two system lists, run
// in list order; queued changes are applied after every thinker call and
// never while drawing.
template <class T>
class Scene final : public BaseScene {
  static_assert(SceneType<T>, "a scene type has a default value and a static start(Scene<T>&, GameControl&)");

 public:
  using Thinkers = std::vector<std::unique_ptr<ThinkerSystem<T>>>;
  using Drawers = std::vector<std::unique_ptr<DrawerSystem>>;

  // An empty scene with the scene type's initial value.
  Scene() = default;

  // First think: the start hook, every thinker's start, then a normal think.
  void think(GameControl& control) override {
    if (done_) {
      return;
    }
    if (!started_) {
      T::start(*this, control);
      run_thinkers(&ThinkerSystem<T>::start, control);
      started_ = true;
    }
    apply_pending();
    run_thinkers(&ThinkerSystem<T>::think, control);
  }

  // Draws only between the first think and the end.
  void draw(Renderer& renderer, const DrawTransform& transform, float interpolation) override {
    if (!started_ || done_) {
      return;
    }
    Drawers drawers = std::exchange(drawers_, Drawers{});
    for (const std::unique_ptr<DrawerSystem>& drawer : drawers) {
      drawer->draw(contents_.components(), renderer, transform, interpolation);
    }
    drawers_ = std::move(drawers);
  }

  // Every thinker's end, once; a scene that never thought stays not done.
  void end(GameControl& control) override {
    if (!started_ || done_) {
      return;
    }
    apply_pending();
    run_thinkers(&ThinkerSystem<T>::end, control);
    done_ = true;
  }

  std::uint32_t entity_count() const override { return contents_.entity_count(); }
  std::uint32_t component_count() const override { return contents_.component_count(); }

  // For the start hook.
  T& scene_type() { return control_.scene_type; }
  Thinkers& thinkers() { return thinkers_; }
  Drawers& drawers() { return drawers_; }

  SceneComponents& components() { return contents_.components(); }
  const SceneComponents& components() const { return contents_.components(); }
  SceneControl<T>& control() { return control_; }
  const std::vector<EntityRecord>& entities() const { return contents_.entities(); }
  bool started() const { return started_; }
  bool done() const { return done_; }

  // Applies the queued changes (nothing when none is queued).
  void apply_pending() { contents_.apply_pending(control_); }

  void write_entity_record(Entity entity) { contents_.write_entity_record(entity); }

  void attach_component(Entity entity, std::unique_ptr<Component> component, ComponentTypeId type) {
    contents_.attach_component(control_, entity, std::move(component), type);
  }

 private:
  using ThinkerStep = void (ThinkerSystem<T>::*)(SceneComponents&, SceneControl<T>&, GameControl&);

  // The list is taken out of the scene for the length of the loop.
  void run_thinkers(ThinkerStep step, GameControl& control) {
    Thinkers thinkers = std::exchange(thinkers_, Thinkers{});
    for (const std::unique_ptr<ThinkerSystem<T>>& thinker : thinkers) {
      ((*thinker).*step)(contents_.components(), control_, control);
      apply_pending();
    }
    thinkers_ = std::move(thinkers);
  }

  SceneContents contents_;
  SceneControl<T> control_;
  Thinkers thinkers_;
  Drawers drawers_;
  bool started_ = false;
  bool done_ = false;
};

}  // namespace pawforge
