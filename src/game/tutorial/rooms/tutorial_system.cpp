/*
 * Runs a coroutine that looks at the tutorial room once a frame, or after a pause when a spell was
 * cast for the player. Each pass publishes the hero's position, and in the spell gun's room aims
 * at an enemy, then casts for the player or shows him the button, by the activation setting read
 * in that pass. Start clears the flags that make the hint come once, and Stop cancels the
 * coroutine and empties the position.
 */
#include "game/tutorial/rooms/tutorial_system.h"

#include "engine/async/waits.h"
#include "engine/scene/transform.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/input/input_manager.h"
#include "game/battle/systems/shooting_system.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/spells/spell_gun_system.h"
#include "game/tutorial/overlay/tutorial_dark_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

/// Between two casts made for the player.
constexpr float kAutoCastPauseSeconds = 3;
// Compared with a squared length, so the stick counts as still below a push of 0.00001.
constexpr float kStillStick = 1e-10f;
constexpr int kFirstSpellSlot = 0;

Ref<Transform> ViewTransform(const Ref<Entity>& entity) {
  return entity && entity->GameObjectController ? entity->GameObjectController->GetTransform() : nullptr;
}

}  // namespace

void TutorialSystem::Start() {
  _triggerDist = kTriggerDistance;
  _isTriggered = false;
  _alreadyShowedExplain = false;
  _cor = Scheduler->StartCoroutine(Run());
}

void TutorialSystem::Stop() {
  if (Scheduler) _cor.Cancel();
  PlayerPosition.reset();
}

Ref<Entity> TutorialSystem::FindEntityByTag(Tag tag) const {
  for (const Ref<Entity>& character :
       EntityManager->QueryEntities<TagComponent>(EntityGroupNames::charactersEntityGroup)) {
    if (TagComponent::Of(character) == tag) return character;
  }
  return nullptr;
}

Task<> TutorialSystem::Run() {
  while (_localDataBase->GameModeStates == GameModeState::Tutorial) {
    // Only a cast earns the three-second pause; any other outcome returns false and the room is
    // looked at again on the next frame.
    co_await (Demonstrate() ? Delay(kAutoCastPauseSeconds) : NextFrame());
  }
}

bool TutorialSystem::Demonstrate() {
  const Ref<Entity> hero = FindEntityByTag(Tag::Player);
  const Ref<Transform> heroView = ViewTransform(hero);
  // Set before the room check, so that the position is published in the other tutorial rooms too,
  // not just the spell gun's.
  if (heroView) PlayerPosition = heroView->Position();
  if (_localDataBase->LevelModel()->GetCurrentLevelIndex() != kSpellGunLevel) return false;

  const Ref<Entity> enemy = FindEntityByTag(Tag::Enemy);
  const Ref<Transform> enemyView = ViewTransform(enemy);
  if (!heroView || !enemyView) return false;

  AimTheSpellGunOnly(hero, enemy);
  const Vector3 toEnemy = enemyView->Position() - heroView->Position();
  // The comparison is strict: an enemy offset by (3, 0, 4) is exactly 5 away and not yet near.
  const bool isNear = toEnemy.Magnitude() < _triggerDist;
  if (!isNear) return false;
  if (!_abilitiesActivationConfig->AutoActivation) return ShowTheSpellGunOnce();
  // The words come as he first comes near, walking or not: a finger held on from the room before walks him on past the
  // pen, where no spell is cast for a walking hero, and his spells, striking from afar once he stops, would fell the
  // slime with the lesson unsaid.
  if (!std::exchange(_alreadyShowedExplain, true)) ShowTheHint();
  return CastForThePlayer(hero, heroView, toEnemy);
}

void TutorialSystem::AimTheSpellGunOnly(const Ref<Entity>& hero, const Ref<Entity>& enemy) {
  // The lesson is the spell gun's: the main weapon waits, and the spell is aimed at this enemy.
  if (const auto unit = CharacteristicsComponent::Of(enemy);
      unit && unit->MainParams->GetInt(CharacteristicsNames::TargetType))
    unit->MainParams->SetInt(CharacteristicsNames::TargetType, 0);
  if (_shootingSystem->IsActive) _shootingSystem->Stop();
  _shootingSystem->CreateOrReWriteAimComponent(enemy, hero);
}

bool TutorialSystem::CastForThePlayer(const Ref<Entity>& hero, const Ref<Transform>& heroView, Vector3 toEnemy) {
  // A walking hero gets no cast, and the false result has the next frame try again rather than
  // wait out the pause.
  if (_inputManager->PrevInput().inputVector.SqrMagnitude() >= kStillStick) return false;
  heroView->SetForward(toEnemy);
  const auto guns = hero->GetComponent<SpellGunComponent>();
  if (!guns || guns->SpellGunUsings.empty()) return false;
  // This only raises the request on the first gun; the cast itself is not made here.
  guns->SpellGunUsings.front()->NeedToUse = true;
  return true;
}

bool TutorialSystem::ShowTheSpellGunOnce() {
  // The exchange closes this path at the first approach. The second flag is shared with the path
  // that casts for the player, so a setting switched in mid-room does not bring the hint up twice.
  if (std::exchange(_isTriggered, true) || _alreadyShowedExplain) return false;
  _spellGunSystem->CallResetSpellGunUsing(kFirstSpellSlot);
  _alreadyShowedExplain = true;
  ShowTheHint();
  return false;
}

void TutorialSystem::ShowTheHint() {
  _screenManager->ShowScreen(
      ScreensNames::TutorialDarkScreen,
      New<TutorialDarkScreenInSessionData>(_localDataBase->LevelModel()->GetCurrentLevelIndex()));
}

}  // namespace torvane
