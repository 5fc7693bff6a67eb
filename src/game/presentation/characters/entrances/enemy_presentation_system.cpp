/*
 * Spawns hidden views for a room's waiting enemies and plays an introduction for each kind that
 * has one. NeedShowEnemyPresentations fills two lists: the views by request id, and the subset
 * that carry a presentation. PresentEnemiesWithPresentations then works through that subset one at
 * a time, while its timelines call back into ShowAll and ShowOnly to switch the views on and off.
 * GetSpawnedEnemy hands a prepared view to whoever asks by request id, and Stop empties both
 * lists.
 */
#include "game/presentation/characters/entrances/enemy_presentation_system.h"

#include "engine/base/checked.h"
#include "engine/base/find_by.h"
#include "engine/scene/scene_object.h"
#include "game/battle/characters/factories/enemy_factory.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/systems/spawning_system.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/presentation/camera/camera_borders.h"
#include "game/presentation/characters/entrances/enemy_presentation_references.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

void EnemyPresentationSystem::OnInjected() {
  // Read once on injection, so progress saved later is not seen here. With a saved top stage of 4
  // this holds 5: level index 5 is then no first show, but 6 is.
  _lastLevelReachedIndex =
      _saveGame->CurrentChapterTopStageData().GetChapterTopStage(_localDataBase->LevelModel()->CurrentStageIndex) + 1;
}

void EnemyPresentationSystem::Stop() {
  _spawnedEnemies.clear();
  _enemiesWithPresentations.clear();
}

EnemyPresentationSystem::ShowFlags EnemyPresentationSystem::GetShowFlags() const {
  // The flags add up: first show in rotational mode gives 3. NeedShowEnemyPresentation tests only
  // the other two bits, so IsFirstShow by itself does not stop a presentation.
  int flags = None;
  if (_localDataBase->PlayerProgress->GetRotationalModeData()) flags |= IsRotationalMode;
  if (_lastLevelReachedIndex < _localDataBase->LevelModel()->CurrentLevelIndex) flags |= IsFirstShow;
  if (VantoricCheat::Get()->IsDisabledEnemyPresentation()) flags |= IsDisabledFromCheats;
  return static_cast<ShowFlags>(flags);
}

bool EnemyPresentationSystem::NeedShowEnemyPresentations() {
  if (!NeedShowEnemyPresentation()) return false;
  for (const Ref<Entity>& request :
       EntityManager->QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup)) {
    const auto data = request->GetComponent<EntitySpawningRequestComponent>()->Data.As<EnemySpawningRequestData>();
    // A request whose data is not for an enemy gives no view and is skipped.
    const Ref<EnemyView> view = data ? _enemyFactory->CreateOnlyVisualEnemy(data) : nullptr;
    if (!view) continue;
    // Views without a presentation are kept too, since ShowAll and ShowOnly must switch them and
    // GetSpawnedEnemy must find them.
    _spawnedEnemies.push_back({request->Id, view});
    if (const auto references = view->GetComponent<EnemyPresentationReferences>())
      _enemiesWithPresentations.push_back({references, EnemyFactory::GetEnemyKey(data)});
    view->GetSceneObject()->SetActive(false);
  }
  return !_enemiesWithPresentations.empty();
}

Task<> EnemyPresentationSystem::PresentEnemiesWithPresentations() {
  _cameraBorders->SetMaximumHeight();
  std::vector<std::string> presented;
  // Iterates over a copy, because Stop can clear the member while the coroutine is suspended
  // below.
  for (const std::vector<Presentation> waiting = _enemiesWithPresentations; const auto& [references, key] : waiting) {
    // Keys are recorded only after IsValid, so an invalid view does not use up its kind and the
    // next one with that key is still tried.
    if (!references || Contains(presented, key)) continue;
    SpawningSystem::SetActivationGameScreens(_screenManager, false);
    references->GetSceneObject()->SetActive(true);
    references->SetPresentationCallbacks({this, &EnemyPresentationSystem::ShowAll},
                                         {this, &EnemyPresentationSystem::ShowOnly});
    references->SetEnemyTexts(GetEnemyNameTranslation(key), GetEnemyDescriptionTranslation(key));
    if (!references->IsValid()) continue;
    _soundManager->OneShotSound(SoundsVariables::BossPresentation);
    presented.push_back(key);
    // Waiting here keeps the introductions from overlapping, and the camera borders fade back only
    // after the last.
    co_await Scheduler->StartCoroutine(references->PresentCharacter(true));
  }
  _cameraBorders->StartFadeToTargetHeight();
}

std::optional<EnemyPresentationSystem::SpawnedEnemyForPresentation> EnemyPresentationSystem::GetSpawnedEnemy(
    int spawnEntityId) const {
  const auto* spawned = FindBy(_spawnedEnemies, &SpawnedEnemyForPresentation::EntityRequestId, spawnEntityId);
  // Returns a copy, so the result does not depend on the list staying unchanged.
  return spawned ? std::optional(*spawned) : std::nullopt;
}

std::string EnemyPresentationSystem::GetEnemyNameTranslation(const std::string& key) {
  return Helpers::TryGetTranslation(key + "_name", LocalizationAliases::EnemyPresentation);
}

std::string EnemyPresentationSystem::GetEnemyDescriptionTranslation(const std::string& key) {
  return Helpers::TryGetTranslation(key + LocalizationAliases::Description, LocalizationAliases::EnemyPresentation);
}

void EnemyPresentationSystem::ShowAll(Ref<SceneObject>) {
  for (const auto& [id, view] : _spawnedEnemies) view->GetSceneObject()->SetActive(true);
}

void EnemyPresentationSystem::ShowOnly(Ref<SceneObject> presented) {
  // If the presented object is none of the spawned views, all of them are hidden.
  for (const auto& [id, view] : _spawnedEnemies) view->GetSceneObject()->SetActive(view->GetSceneObject() == presented);
}

}  // namespace torvane
