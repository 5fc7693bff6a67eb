#include "drive/game_access.h"

#include "engine/ui/canvas.h"
#include "engine/ui/shown_elements.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/systems/enemy_game_counter_system.h"
#include "game/core/di_resolve.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/save_game.h"
#include "game/startup/boot.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/settings/settings_config.h"

namespace drive {

using namespace engine;

void BootGame(const std::string& server) { torvane::Boot(server); }

bool SkipTutorial() {
  const Ref<torvane::LocalDataBase> db = torvane::DiResolve::ResolveDependency<torvane::LocalDataBase>();
  if (!db) return false;
  torvane::TutorialStates& states = db->saveGame->TutorialStates;
  states.TutorialLevelsWereFinished = true;
  states.PrologueChaptersFinished = true;
  db->UpdateGameState();
  db->UpdateGameStateFromSaveGame();
  return true;
}

std::vector<std::string> OpenScreens() {
  std::vector<std::string> names;
  for (const ShownElement& element : CollectShownElements()) {
    const Ref<Canvas>& canvas = element.rect->GetParts().canvas;
    if (!canvas || !canvas->overrideSorting) continue;
    // A canvas that no manager has taken in goes by its object's name.
    const Ref<torvane::ScreenBase> screen = canvas->GetComponent<torvane::ScreenBase>();
    names.push_back(screen && !screen->GetScreenInfo().Name.empty() ? screen->GetScreenInfo().Name : canvas->Name());
  }
  return names;
}

namespace {

using namespace torvane;

void AddSave(Json& state, const SaveGame& save) {
  state["playerLevel"] = save.PlayerLevel();
  for (const std::string_view key : ConsumableNames::ConsumableTypes) {
    if (key != ConsumableNames::Coin) state["consumables"][key] = save.Consumables->GetConsumable(key);
  }
}

void AddRun(Json& state, const LocalDataBase& db) {
  state["mode"] = EnumName(db.GameModeStates);
  state["chapter"] = db.LevelModel()->CurrentStageIndex;
  if (!DiResolve::GetGameSceneContext()) return;

  state["room"] = db.LevelModel()->CurrentLevelIndex;
  if (const Ref<UnitCharacteristics> hero = CharacteristicsComponent::Of(db.PlayerEntity))
    state["health"] = hero->MainParams->FloatOr("health");
  if (const auto counter = DiResolve::ResolveDependency<EnemyGameCounterSystem>())
    state["enemies"] = counter->GetSpawnedEnemiesCount();
}

void AddSettings(Json& state, SettingsConfig& settings) {
  state["settings"] = Json::Object{{"sound", settings.Sound()},
                                   {"music", settings.Music()},
                                   {"quality", settings.QualitySettings()},
                                   {"controlSide", settings.SelectedControlSide()}};
}

}  // namespace

Json GameState() {
  const std::vector<std::string> screens = OpenScreens();
  Json state = Json::Object{{"screens", Json::Array(screens.begin(), screens.end())},
                            {"mode", nullptr},
                            {"chapter", nullptr},
                            {"room", nullptr},
                            {"health", nullptr},
                            {"enemies", 0},
                            {"playerLevel", nullptr},
                            {"consumables", Json::Object{}},
                            {"settings", nullptr},
                            {"objects", Object::LiveCount()}};
  if (const Ref<LocalDataBase> db = DiResolve::ResolveDependency<LocalDataBase>()) {
    AddSave(state, *db->saveGame);
    AddRun(state, *db);
  }
  if (const Ref<SettingsConfig> settings = DiResolve::ResolveDependency<SettingsConfig>())
    AddSettings(state, *settings);
  return state;
}

}  // namespace drive
