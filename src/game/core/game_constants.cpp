#include "game/core/game_constants.h"

#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/serial/yaml.h"
#include "game/data/damage_type.h"

namespace torvane {
namespace {

constexpr std::string_view kPhysicsSettings = "engine/physics";

}  // namespace

TORVANE_LAYER(8, "Character");
TORVANE_LAYER(9, "CharacterNonTrap");
TORVANE_LAYER(10, "Wall");
TORVANE_LAYER(11, "Floor");
TORVANE_LAYER(12, "NavMesh");
TORVANE_LAYER(13, "Shell");
TORVANE_LAYER(14, "ShellNonObstacles");
TORVANE_LAYER(16, "Trap");
TORVANE_LAYER(17, "AddMechObstacle");
TORVANE_LAYER(18, "Environment");
TORVANE_LAYER(19, "Top");
TORVANE_LAYER(20, "CharacterPreview");
TORVANE_LAYER(21, "ChapterMapEnvironment");
TORVANE_LAYER(22, "ChestsView");

// The physics pass over a layer of their settings that has no name, since the engine's own programs name none of the
// game's: here, where they are named, a name that the settings misspell is caught.
TORVANE_CONTENT_CHECK([](ContentCheck& check) {
  for (const auto& [name, touched] : Content::Definition(kPhysicsSettings).At("touchOnly").Entries()) {
    if (LayerMask::NameToLayer(name) < 0) check.Report(kPhysicsSettings, fmt::format("'{}' names no layer", name));
  }
});

std::string GameConstants::PriceOnButtonColorTag(bool canPay) {
  return "<color=#" + (canPay ? EnoughResourcesOnButtonColor : NotEnoughResourcesOnButtonColor).ToHexRgba() + ">";
}

std::string GameConstants::LevelsFilesPath() { return Content::Folder().string() + "/StreamingAssets/Levels/"; }

bool GameConstants::IsDamageHaveElementalType(DamageType damageType) { return damageType > DamageType::touchDamage; }

}  // namespace torvane
