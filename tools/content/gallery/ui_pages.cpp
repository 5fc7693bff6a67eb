// A page for every prefab under content/ui, as it is written: a label that code would fill shows its own name.

#include "content/gallery/gallery.h"
#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace torvane {
namespace {

using namespace engine;

constexpr std::string_view kFolder = "ui";
/// Long enough for whatever pops in to come to rest.
constexpr float kSettleSeconds = 0.8f;
constexpr std::string_view kBackdrop = R"(
extends: ui/kit/screen
Canvas: {sortingOrder: -10000}
children: [{shape: flat, colour: [slate, panel]}]
)";

bool BelongsToEngine(const Component& component) {
  constexpr std::string_view kMangledNamespace = "N6engine";
  return std::string_view(typeid(component).name()).starts_with(kMangledNamespace);
}

void ShowPrefab(const std::string& key) {
  const Shared<SceneObject> copy = CloneTree(Prefabs::Get(key));
  // The game's components would ask for its services as they wake.
  for (const Ref<Component>& component : copy->GetComponentsInChildren<Component>(true)) {
    if (!BelongsToEngine(*component)) Destroy(component);
  }
  for (const Ref<Text>& label : copy->GetComponentsInChildren<Text>(true)) {
    if (label->GetText().empty()) label->SetText(label->Name());
  }
  if (const Ref<Canvas> canvas = copy->GetComponent<Canvas>()) canvas->SetEnabled(true);
  copy->SetActive(true);
  const Ref<SceneObject> backdrop = Instantiate(Prefabs::Build(YamlNode::Parse(kBackdrop)));
  copy->GetTransform()->SetParent(backdrop->GetTransform(), false);
  Gallery::Wait(kSettleSeconds);
}

void AddUiPages(Gallery& gallery) {
  for (const std::string& key : Content::Keys(kFolder)) {
    const bool isConfiguration = Content::Definition(key).Find("type") != nullptr;
    if (!isConfiguration) gallery.Page(key.substr(kFolder.size() + 1), [&] { ShowPrefab(key); });
  }
}

TORVANE_GALLERY("ui", AddUiPages);

}  // namespace
}  // namespace torvane
