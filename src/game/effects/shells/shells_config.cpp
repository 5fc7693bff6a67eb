/*
 * Builds the catalogue when the asset loads: each prefab in the shell folder is loaded and its
 * name, reference, effects and collider radius are recorded for lookup by key.
 */
#include "game/effects/shells/shells_config.h"

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/type_registry.h"
#include "game/effects/shells/shell_view.h"

namespace torvane {

namespace {

constexpr std::string_view kFolder = "prefabs/shells";

}  // namespace

TORVANE_TYPE(ShellsConfig);
// A shell key is valid when the folder has content of that name.
TORVANE_KEY_KIND("shell", [](std::string_view name) { return !Content::FindByName(kFolder, name).empty(); });

void ShellsConfig::OnLoaded() {
  for (const std::string& key : Content::Keys(kFolder)) {
    const Shared<ShellView> view = Assets::Load<ShellView>(key);
    // Only a sphere collider gives a radius; a shell without one is recorded with 0.
    const auto collider = view->GetComponent<SphereCollider>();
    ShellRefs.push_back({std::string(Content::NameOf(key)), AssetReferenceGameObject(key), view->ShellViewVfx,
                         collider ? collider->Radius() : 0});
  }
}

const ShellRefData* ShellsConfig::TryGetShellData(std::string_view shellKey) const {
  // The search is linear, and the pointer leads into ShellRefs, so it holds only until that vector
  // changes.
  const auto found = std::ranges::find(ShellRefs, shellKey, &ShellRefData::Key);
  return found == ShellRefs.end() ? nullptr : &*found;
}

}  // namespace torvane
