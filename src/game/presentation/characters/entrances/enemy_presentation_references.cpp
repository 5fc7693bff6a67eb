/*
 * Plays an enemy's entrance on a director while the game camera is switched off. PresentCharacter
 * is the main path: it checks the references, starts the director, then each frame copies the game
 * camera's view and looks for a skip. A scope guard gives the camera back at the end. Signals may
 * meanwhile call back to show one enemy or all, so the callbacks should be set before it starts.
 */
#include "game/presentation/characters/entrances/enemy_presentation_references.h"

#include "engine/animation/playable_director.h"
#include "engine/animation/signals.h"
#include "engine/animation/virtual_camera.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/scope_guard.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/presentation/camera/game_multi_camera.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

TORVANE_TYPE(EnemyPresentationReferences);
TORVANE_SIGNAL(EnemyPresentationReferences, ShowCurrentEnemy);
TORVANE_SIGNAL(EnemyPresentationReferences, ShowAllEnemies);

void EnemyPresentationReferences::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _setPositionToMainCamera, _presenterPlayableDirector);
  TORVANE_OPTIONAL_FIELDS(archive, _enemyName, _enemyDescription);
  TORVANE_KEYS(archive, "sound", _playMusicOnPresent);
}

bool EnemyPresentationReferences::IsValid() const {
  // Disabling the component is enough to turn the entrance off.
  return _gameMultiCamera && _presenterPlayableDirector && _setPositionToMainCamera && _soundManager && Enabled();
}

void EnemyPresentationReferences::SetPresentationCallbacks(Callback showAllEnemies, Callback showOnlyCurrentEnemy) {
  _showAllEnemies = std::move(showAllEnemies);
  _showOnlyCurrentEnemy = std::move(showOnlyCurrentEnemy);
}

void EnemyPresentationReferences::SetEnemyTexts(const std::string& enemyName, const std::string& enemyDescription) {
  // The text fields are optional, so either may be absent.
  if (_enemyName) _enemyName->SetText(enemyName);
  if (_enemyDescription) _enemyDescription->SetText(enemyDescription);
}

void EnemyPresentationReferences::ShowCurrentEnemy() {
  if (_showOnlyCurrentEnemy) _showOnlyCurrentEnemy(GetSceneObject());
}

void EnemyPresentationReferences::ShowAllEnemies() {
  if (_showAllEnemies) _showAllEnemies(GetSceneObject());
}

Task<> EnemyPresentationReferences::PresentCharacter(bool canSkipPresentation) {
  if (!IsValid()) co_return;
  const Ref<SceneObject> gameCamera = _gameMultiCamera->GameVirtualCamera()->GetSceneObject();
  const Ref<CameraBrain> brain = _gameMultiCamera->GetCameraBrain();
  gameCamera->SetActive(false);
  // Runs on each way out, including a failed start or a destroyed coroutine. It captures
  // references instead of this, and checks them because the camera may be gone by then. The blend
  // time is 0 meanwhile, so the change of camera is a cut.
  const ScopeGuard restore([gameCamera, brain, blendTime = std::exchange(brain->defaultBlendTime, 0.0f)] {
    if (gameCamera) gameCamera->SetActive(true);
    if (brain) brain->defaultBlendTime = blendTime;
  });
  if (!TryPlay()) co_return;
  // The hero walks into the boss's room with a finger on the stick, which is still down as the entrance begins.
  bool heldSinceStart = Input::TouchCount() > 0;
  while (_presenterPlayableDirector->IsPlaying()) {
    FollowGameCamera();
    // Once the finger lifts, the next touch counts as a skip. Until then the held one is ignored.
    if (Input::TouchCount() == 0) heldSinceStart = false;
    if (canSkipPresentation) SkipOnTouch(/*touched=*/Input::TouchCount() > 0 && !heldSinceStart);
    co_await NextFrame();
  }
}

bool EnemyPresentationReferences::TryPlay() {
  try {
    _presenterPlayableDirector->BindCameraBrain(_gameMultiCamera->GetCameraBrain());
    // Without a name the sounds already playing go on.
    if (!_playMusicOnPresent.empty()) {
      _soundManager->StopAllSounds();
      _soundManager->OneShotSound(_playMusicOnPresent);
    }
    _presenterPlayableDirector->Play();
    return true;
  } catch (const std::exception& failure) {
    LogWarning("[ENEMY PRESENTATION] Failed play : {}", failure.what());
    return false;
  }
}

void EnemyPresentationReferences::FollowGameCamera() const {
  // The game camera's transform is read although its object is inactive.
  const Ref<VirtualCamera> game = _gameMultiCamera->GameVirtualCamera();
  _setPositionToMainCamera->GetTransform()->SetPositionAndRotation(game->GetTransform()->Position(),
                                                                   game->GetTransform()->Rotation());
  _setPositionToMainCamera->fieldOfView = game->fieldOfView;
}

void EnemyPresentationReferences::SkipOnTouch(bool touched) const {
  constexpr float kLastMoment = 0.02f;
  // Jumps close to the end and doesn't stop the director, so it finishes by itself and the waiting
  // loop ends as usual. With a duration of 5 the jump goes to 4.98; at 4.99 a touch does nothing,
  // so time never moves back.
  const float end = _presenterPlayableDirector->Duration() - kLastMoment;
  if (_presenterPlayableDirector->GetTime() < end && (touched || Input::AnyKeyDown()))
    _presenterPlayableDirector->SetTime(end);
}

}  // namespace torvane
