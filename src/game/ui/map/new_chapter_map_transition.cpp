/*
 * Stages the arrival at a new chapter: the map is set back to the stop before, the hero walks over
 * with the camera following, the new stands and enemies appear, and the map fades into the menu.
 * PrewarmTransitionAsync comes first, since it puts the hero at his start and switches on the
 * agent that the walk needs and later switches off. ShowTransitionAsync then awaits its steps one
 * after another. The two screens are blended by the alpha of their CanvasGroups, so both must be
 * loaded before that is touched.
 */
#include "game/ui/map/new_chapter_map_transition.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/save/save_game.h"
#include "game/ui/map/new_chapter_unlock_screen.h"
#include "game/ui/map/scene/map_scene_builders.h"
#include "game/ui/map/scene/map_scene_loader.h"
#include "game/ui/map/scene/map_scene_references.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

constexpr int kStagesInChapter = 30;
// In seconds. Say the camera's speed is 20: a target 1 unit off would take 0.05 and is skipped,
// one 10 units off takes 0.5 and is flown.
constexpr float kShortestFlight = 0.1f;
constexpr float kTurnSeconds = 0.2f;
constexpr float kClosingPause = 1;

// The multiplier and the forward direction take the same value and the sideways one is cleared, so
// a pace of 0 zeroes all three.
void SetPace(Animator& animator, float pace) {
  animator.SetFloat(AnimationTriggerNames::RunMultiplier, pace);
  animator.SetFloat(AnimationTriggerNames::RunDirectionY, pace);
  animator.SetFloat(AnimationTriggerNames::RunDirectionX, 0);
}

}  // namespace

NewChapterMapTransition::NewChapterMapTransition(Ref<MapSceneEnemiesBuilder> enemiesBuilder,
                                                 Ref<MapSceneVFXSpawner> vfxSpawner, Ref<MapSceneLoader> sceneLoader,
                                                 Ref<MapSceneEnemyStandsBuilder> standsBuilder,
                                                 Ref<MapScenePlayerBuilder> playerBuilder,
                                                 Ref<MapSceneConfig> mapSceneConfig)
    : _enemiesBuilder(std::move(enemiesBuilder)),
      _vfxSpawner(std::move(vfxSpawner)),
      _sceneLoader(std::move(sceneLoader)),
      _standsBuilder(std::move(standsBuilder)),
      _playerBuilder(std::move(playerBuilder)),
      _mapSceneConfig(std::move(mapSceneConfig)) {}

// The map is laid out before its screen is swapped in, so the player first sees it in its earlier
// state. The swap reads the screen's CanvasGroup, hence the wait for the load.
Task<> NewChapterMapTransition::PrewarmTransitionAsync(int newChapterIndex, bool isPrologue) {
  SetupMapAsPreviousChapter(newChapterIndex, isPrologue);
  co_await _screenManager->LoadScreen(ScreensNames::MapRenderScreen);
  co_await DelayRealtime(ShowAnimationTime);
  EnableMapRenderScreenAndDisableMenu();
}

// Repeats the prewarm's load and swap but not its layout: the hero, the stands and the camera are
// taken as they stand.
Task<> NewChapterMapTransition::ShowTransitionAsync(int newChapterIndex, bool isPrologue) {
  co_await _screenManager->LoadScreen(ScreensNames::MapRenderScreen);
  EnableMapRenderScreenAndDisableMenu();
  // Prologues, the first chapter and hard mode go straight to the walk. Otherwise nothing on the
  // map moves until the player has dismissed the announcement.
  if (!isPrologue && newChapterIndex > 0 && !IsHardMode()) co_await ShowNewChapterScreenAsync(newChapterIndex);

  // Held by value, because it is used again after several suspensions.
  const ChapterData chapter = At(SceneReferences()->GetChapterData(!isPrologue), newChapterIndex);
  _standsBuilder->DestroyAllStands();
  co_await _enemiesBuilder->DestroyCurrentEnemiesAsync(/*useVFX=*/true);
  co_await DelayRealtime(ShowAnimationTime);
  co_await MovePlayerToTargetAsync(chapter.EndPlayerPoint);
  co_await MoveMapCameraToAsync(chapter.LookChapter->Position());

  _vfxSpawner->SpawnVFXOnChapterTown(chapter);
  _standsBuilder->GenerateStands(!isPrologue, newChapterIndex, kStagesInChapter, 0);
  co_await _enemiesBuilder->SpawnEnemiesWithStageIndexAsync(
      {.Index = newChapterIndex, .IsChapter = !isPrologue, .UseVFX = true, .IsHardMode = IsHardMode()});
  co_await DelayRealtime(ShowAnimationTime);
  co_await MakeCrossFadeMapAndMenuScreenAsync(ScreensFadeAnimationTime);
  co_await DelayRealtime(kClosingPause);
}

// A given time replaces distance over speed. This is a plain function, not a coroutine, so the
// tween has started by the time it returns, awaited or not. A skipped flight leaves the camera
// where it is and does not snap it to the target.
Task<> NewChapterMapTransition::MoveMapCameraToAsync(Vector3 targetPosition, std::optional<float> time) {
  const Ref<Transform> camera = SceneReferences()->Camera->GetTransform();
  const float seconds = time.value_or(Vector3::Distance(camera->Position(), targetPosition) /
                                      _mapSceneConfig->newChapterMapTransition.CameraSpeed);
  if (seconds <= kShortestFlight) return {};
  return Tweens::Move(camera, targetPosition, seconds).WaitForCompletion();
}

void NewChapterMapTransition::SetupMapAsPreviousChapter(int newChapterIndex, bool isPrologue) {
  // Before the first chapter comes the prologue's last.
  const bool wasChapter = !isPrologue && newChapterIndex > 0;
  // Chapter 4 gives chapter 3; chapter 0 with three prologues gives prologue 2; prologue 0 has
  // nothing before it and gives itself.
  const int previous = !isPrologue && !wasChapter ? static_cast<int>(SceneReferences()->Prologues.size()) - 1
                                                  : std::max(newChapterIndex - 1, 0);

  const MapCustomEnemyBuilder& staticEnemies = _mapSceneConfig->mapEnemies.MapCustomEnemyBuilder;
  // Activated objects and static enemies go by the new index. Only the stands and the camera below
  // go by the previous one.
  SceneReferences()->ActivateObjects(!isPrologue, newChapterIndex);
  staticEnemies.ReleaseAll();
  // Not awaited, so the rest of the layout goes on in the same call.
  _enemiesBuilder->DestroyCurrentEnemiesAsync(/*useVFX=*/false).Forget();
  _standsBuilder->GenerateStands(wasChapter, previous, kStagesInChapter, kStagesInChapter);
  staticEnemies.SpawnStaticEnemies(*SceneReferences(), !isPrologue, newChapterIndex);
  _vfxSpawner->DestroyCurrentTownVFX();

  const Transform& start = *At(SceneReferences()->GetChapterData(!isPrologue), newChapterIndex).StartPlayerPoint;
  const Ref<NavMeshAgent> agent = _playerBuilder->GetPlayer()->GetComponent<NavMeshAgent>();
  // Walk leaves the agent disabled, so it has to be enabled again before it can be warped to the
  // start of the road.
  agent->SetEnabled(true);
  agent->Warp(start.Position());
  agent->GetTransform()->SetRotation(start.Rotation());
  SceneReferences()->Camera->GetTransform()->SetPosition(
      At(SceneReferences()->GetChapterData(wasChapter), previous).LookChapter->Position());
}

// The returned task ends when the screen runs its continue action. The action holds its own copy
// of the completion source, as the local one is gone once this returns. The mode can be fixed to
// Normal because the caller skips this in hard mode.
Task<> NewChapterMapTransition::ShowNewChapterScreenAsync(int newChapterIndex) {
  const TaskCompletionSource<> continued;
  _screenManager->ShowScreen(
      ScreensNames::NewChapterUnlockScreen,
      New<NewChapterUnlockScreenData>(newChapterIndex, Action<>(this, [continued] { continued.TrySetResult(); }),
                                      GameModeState::Normal));
  return continued.GetTask();
}

// Brings the camera to the hero, walks him over, sets him on the target and centres the camera on
// him again, since the last step has moved him.
Task<> NewChapterMapTransition::MovePlayerToTargetAsync(Ref<Transform> targetPoint) {
  const Ref<SceneObject> player = _playerBuilder->GetPlayer();
  const Ref<Transform> hero = player->GetTransform();
  co_await MoveMapCameraToAsync(GetCameraPositionForTransform(*hero));
  // The last step is up onto the dais; a hero who found no road there stays where he stood, and only turns.
  if (co_await Walk(player, targetPoint->Position())) Tweens::Move(hero, targetPoint->Position(), kTurnSeconds);
  // The step up and the turn start together and last equally long, so waiting for the turn covers
  // both.
  co_await Tweens::Rotate(hero, targetPoint->Rotation(), kTurnSeconds).WaitForCompletion();
  co_await MoveMapCameraToAsync(GetCameraPositionForTransform(*hero));
}

// Needs an enabled agent and leaves it disabled, so that the agent does not hold the hero back
// when the caller tweens his transform.
Task<bool> NewChapterMapTransition::Walk(Ref<SceneObject> player, Vector3 goal) {
  const Ref<NavMeshAgent> agent = player->GetComponent<NavMeshAgent>();
  const Ref<Animator> animator = player->GetComponentInChildren<Animator>();
  const Ref<SceneObject> dust = SceneReferences()->Spawn(_mapSceneConfig->StepClouds.Load(), *player->GetTransform());

  const bool found = agent->SetDestination(goal);
  if (!found) LogError("[NewChapterMapTransition] Non valid path for player to new chapter");
  // Ties the stride to the ground covered: with an agent speed of 6 and a unit speed of 3 the pace
  // is 2.
  SetPace(*animator, agent->speed / _mapSceneConfig->newChapterMapTransition.PlayerAnimation1UnitSpeed);
  // Having no path is not enough to stop, as the hero may still be slowing down. If no road was
  // found and he is at rest, the loop is passed over and the cleanup below still runs.
  while (agent->HasPath() || agent->velocity != Vector3::Zero) {
    // Resumes late in the frame, so that the camera and the dust take the hero's position after he
    // has moved, not one frame behind.
    co_await Yield(WaitPoint::LateUpdate);
    SceneReferences()->Camera->GetTransform()->SetPosition(GetCameraPositionForTransform(*player->GetTransform()));
    dust->GetTransform()->SetPosition(player->GetTransform()->Position());
  }

  agent->SetEnabled(false);
  SetPace(*animator, 0);
  Destroy(dust, kClosingPause);
  co_return found;
}

// Both fades start together and run equally long, so only the second is awaited. The menu takes
// clicks again only after the map screen is closed.
Task<> NewChapterMapTransition::MakeCrossFadeMapAndMenuScreenAsync(float crossFadeTime) {
  UiTweens::Fade(GroupOf(ScreensNames::Menu), 1, crossFadeTime).SetUnscaled();
  co_await UiTweens::Fade(GroupOf(ScreensNames::MapRenderScreen), 0, crossFadeTime).SetUnscaled().WaitForCompletion();
  _screenManager->CloseScreen(ScreensNames::MapRenderScreen);
  ActivateRayCastOnMenu(true);
  SceneReferences()->RenderInRealtime();
}

// Safe to repeat, as it sets fixed values. The map's alpha must be put back to 1 because the
// cross-fade leaves it at 0.
void NewChapterMapTransition::EnableMapRenderScreenAndDisableMenu() {
  GroupOf(ScreensNames::Menu)->alpha = 0;
  GroupOf(ScreensNames::MapRenderScreen)->alpha = 1;
  _screenManager->ShowScreen(ScreensNames::MapRenderScreen);
  ActivateRayCastOnMenu(false);
  SceneReferences()->RenderInRealtime();
}

void NewChapterMapTransition::ActivateRayCastOnMenu(bool isEnabled) {
  _screenManager->GetLoadedScreen(ScreensNames::Menu)->GetComponent<GraphicRaycaster>()->SetEnabled(isEnabled);
}

// Backs off from the target along the camera's own line of sight, so its rotation stays as it is.
// Facing +Z at a distance of 10, a target at z 25 puts the camera at z 15.
Vector3 NewChapterMapTransition::GetCameraPositionForTransform(const Transform& target) const {
  return target.Position() - SceneReferences()->Camera->GetTransform()->Forward() *
                                 _mapSceneConfig->newChapterMapTransition.DistanceToPlayer;
}

const Ref<MapChapterScreenSceneReferences>& NewChapterMapTransition::SceneReferences() const {
  return _sceneLoader->SceneReferences();
}

bool NewChapterMapTransition::IsHardMode() const { return _saveGame->HardModeSaveData.IsEnabledMode; }

Ref<CanvasGroup> NewChapterMapTransition::GroupOf(const char* screenName) const {
  return _screenManager->GetLoadedScreen(screenName)->GetComponent<CanvasGroup>();
}

}  // namespace torvane
