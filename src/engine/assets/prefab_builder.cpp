/*
 * Turns a plan into live scene objects in three passes over the whole tree: `Make` creates
 * objects, components and children and runs the early shorthands, `ReadFields` fills the
 * components, and the late shorthands come last. `_made` carries the objects and their plans from
 * the first pass to the others. Modules add shorthands and hooks to one static registry, and
 * `planInHand` lets a running shorthand look at the others of its object.
 */
#include "engine/assets/prefab_builder.h"

#include <algorithm>
#include <map>

#include "engine/assets/assets.h"
#include "engine/assets/content_reader.h"
#include "engine/base/scope_guard.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// The map's keys are views, so their text must live as long as the registry. Entries of a
// `std::map` stay where they are, which lets plans hold pointers to shorthands.
struct Extensions {
  std::map<std::string_view, Shorthand> shorthands;
  std::vector<void (*)(SceneObject&)> hooks;
};

// Made on first use, because static initialisers of other modules may register before those of
// this one have run.
Extensions& TheExtensions() {
  static Extensions extensions;
  return extensions;
}

/// The object whose shorthand is running.
const PrefabPlan* planInHand = nullptr;

}  // namespace

PrefabBuilder::PrefabBuilder(const YamlNode& definition, std::string_view name)
    : _plan(PrefabPlan::Expand({definition})), _root(New<SceneObject>()) {
  if (!definition.Find("name")) _plan.name = name;
}

void PrefabBuilder::Build() {
  Make(_plan, _root);
  for (const Made& made : _made) ReadFields(made);
  for (const Made& made : _made) RunShorthands(*made.plan, *made.object, true);
}

void PrefabBuilder::Make(const PrefabPlan& plan, const Ref<SceneObject>& object) {
  object->name = plan.name;
  plan.objectFields.Read(*object);
  for (const auto hook : TheExtensions().hooks) hook(*object);

  Made made{&plan, object};
  for (const PrefabPlan::PlannedComponent& planned : plan.components) {
    // Every object has a transform, and a hook may have given it the kind that is asked for.
    Shared<Component> component = object->GetTransform();
    // `typeid` needs a reference to the object to give its dynamic class. If the plan asks for
    // `Transform` and a hook has put in a class derived from it, that one is used again.
    const Component& transform = *component;
    if (!IsDerivedFrom(typeid(transform), *planned.type->type)) {
      component = planned.type->create().Cast<Component>();
      object->AddComponent(component);
    }
    made.components.push_back(component);
  }
  if (!plan.pose.IsNull()) plan.pose.Read(static_cast<Object&>(*object->GetTransform()));
  RunShorthands(plan, *object, false);

  for (const PrefabPlan& childPlan : plan.children) {
    const Shared<SceneObject> child = New<SceneObject>();
    child->GetTransform()->SetParent(object->GetTransform(), false);
    Make(childPlan, child);
  }
  _made.push_back(std::move(made));
}

void PrefabBuilder::ReadFields(const Made& made) {
  const BindingScope scope(made.object.Get());
  for (size_t i = 0; i < made.components.size(); ++i) {
    // A shorthand may have replaced the transform.
    const Ref<Object> component = made.components[i] ? made.components[i] : Ref<Object>(made.object->GetTransform());
    ReadComponent(made.plan->components[i].fields, *component);
  }
}

void PrefabBuilder::RunShorthands(const PrefabPlan& plan, SceneObject& object, bool late) {
  auto shorthands = plan.shorthands;
  std::ranges::stable_sort(shorthands, {}, [](const auto& entry) { return entry.first->order; });

  // Early shorthands run before the object's children are made, so they get null, and handles that
  // they read find assets but no scene objects.
  const BindingScope scope(late ? &object : nullptr);
  // A shorthand may build another prefab and so come back here. The guard then puts the outer plan
  // back, also after a throw.
  const ScopeGuard restore([outer = std::exchange(planInHand, &plan)] { planInHand = outer; });
  for (const auto& [shorthand, value] : shorthands) {
    if (shorthand->late != late || !shorthand->apply) continue;
    try {
      shorthand->apply(object, value);
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& error) {
      value.Fail(error.what());
    }
  }
}

const Shorthand* FindRegisteredShorthand(std::string_view key) {
  const auto found = TheExtensions().shorthands.find(key);
  return found == TheExtensions().shorthands.end() ? nullptr : &found->second;
}

Ref<SceneObject> Prefabs::Get(std::string_view key) { return Assets::Load<SceneObject>(key); }

Shared<SceneObject> Prefabs::Build(const YamlNode& definition, std::string_view name) {
  PrefabBuilder builder(definition, name);
  builder.Build();
  return builder.Root();
}

const YamlNode* Prefabs::FindShorthand(std::string_view key) {
  if (!planInHand) return nullptr;
  for (const auto& [shorthand, value] : planInHand->shorthands) {
    if (shorthand->key == key) return &value;
  }
  return nullptr;
}

bool Prefabs::AddShorthand(const Shorthand& shorthand) {
  if (TheExtensions().shorthands.emplace(shorthand.key, shorthand).second) return true;
  // This runs before main, where there is nobody to catch.
  fmt::print(stderr, "Two modules add the prefab shorthand '{}'\n", shorthand.key);
  std::abort();
}

bool Prefabs::AddHook(void (*hook)(SceneObject& object)) {
  TheExtensions().hooks.push_back(hook);
  return true;
}

}  // namespace engine
