/*
 * Keeps the chest models, shows one at a time under its own light, and plays its opening, shaking
 * and hiding. ShowChest loads or reuses a model and, for an open chest, starts a loop that marks
 * the stage Opened and then shakes the model; the chest screen polls that state. CloseActiveChest
 * undoes all of it: camera, stage objects, light, loop and state. The scene's context hands the
 * stage to the root container, where the chest screen finds it.
 */
#include "game/ui/rewards/chest_stage.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "engine/render/light.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/core/di_resolve.h"
#include "game/ui/widgets/visuals/swap_render_texture_camera.h"

namespace torvane {

TORVANE_TYPE(ChestController);
TORVANE_TYPE(ChestsViewController);
TORVANE_TYPE(ChestsReferencesSetter);

namespace {

// Shorter than HidingDuration: the effect goes at 0.3 seconds, the model at 0.5.
constexpr float kEffectLingerSeconds = 0.3f;

}  // namespace

void ChestController::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, LightPreset);
  TORVANE_OPTIONAL_FIELDS(archive, _vfx);
}

void ChestController::Awake() {
  _animator = GetComponent<Animator>();
  SetPlaying(false);
}

void ChestController::SetPlaying(bool playing) {
  _animator->SetEnabled(playing);
  if (_vfx) _vfx->SetActive(playing);
}

void ChestController::ViewClosed() { SetPlaying(false); }

void ChestController::Open() { SetPlaying(true); }

void ChestController::Shake() { _animator->SetTrigger("Shake"); }

Task<> ChestController::Hide() {
  _animator->SetTrigger("Hide");
  co_await Delay(kEffectLingerSeconds);
  if (_vfx) _vfx->SetActive(false);
}

float ChestController::GetDurationAnimation(std::string_view animationName) const {
  // The first layer that is in the named state decides. With layer 0 elsewhere and layer 1 in
  // "Open" for 1.2 seconds, the result is 1.2; once no layer is in it, 0. So the opening must be
  // measured while it plays.
  for (int layer = 0; layer < _animator->LayerCount(); ++layer) {
    const AnimatorStateInfo state = _animator->GetCurrentStateInfo(layer);
    if (state.IsName(animationName)) return state.length;
  }
  return 0;
}

void ChestsViewController::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _chests, _timeDelayChestJump, _directionalLight, _hideOnClosedScreen, _chestRenderCamera);
}

void ChestsViewController::Awake() { ShowStage(false); }

void ChestsViewController::Start() { _chestRenderCamera->SetRealtimeRender(RealtimeRenderType::NoRealtime); }

void ChestsViewController::ShowStage(bool shown) {
  for (const Ref<SceneObject>& object : _hideOnClosedScreen) object->SetActive(shown);
}

void ChestsViewController::ShowChest(const std::string& chestName, bool isOpen) {
  // A hiding still under way ends in CloseActiveChest, which would close the new chest.
  _currentChestOperation.Cancel();
  if (_activeChest) _activeChest->GetSceneObject()->SetActive(false);
  ShowStage(true);
  // Taken only once until the close: when one chest follows another directly, the scene already
  // wears the first chest's light, and saving that would lose the scene's own.
  if (!_environmentLight) _environmentLight = EnvironmentLightPreset::GetFromCurrentScene();
  _activeChest = LoadChest(chestName);
  if (!_activeChest) return;

  _activeChest->GetSceneObject()->SetActive(true);
  _activeChest->LightPreset.ApplyToCurrentScene(_directionalLight);
  if (!isOpen) return _activeChest->ViewClosed();
  _activeChest->Open();
  // A loop already running is kept, since it reads _activeChest anew on each round and so shakes
  // the new model.
  if (!_jumpSequence) _jumpSequence = ActivateJumpSequenceAsync();
}

Ref<ChestController> ChestsViewController::LoadChest(const std::string& chestName) {
  if (!_chests.contains(chestName)) {
    LogError("Invalid chest name {0}! Check LootboxConfig.", chestName);
    return nullptr;
  }
  // A reference into the map, so the new model assigned below is stored there and the next request
  // for this name reuses it.
  Ref<ChestController>& chest = _loadedChests[chestName];
  if (!chest) chest = Instantiate(_chests[chestName].Load(), GetTransform())->GetComponent<ChestController>();
  return chest;
}

// The opening time is taken while the chest opens, and keeps the pace of the shakes after it.
Task<> ChestsViewController::ActivateJumpSequenceAsync() {
  // With an opening of 1.5 seconds and a delay of 1, the chest counts as opened and shakes at 1.5,
  // then shakes again at 4.0, after 1 + 1.5 more.
  const float openingDuration = _activeChest->OpeningDuration();
  while (_activeChest) {
    co_await DelayRealtime(openingDuration);
    _state = ChestState::Opened;
    ShakeChest();
    co_await DelayRealtime(_timeDelayChestJump);
  }
}

void ChestsViewController::ShakeChest() {
  if (_activeChest) _activeChest->Shake();
}

Task<> ChestsViewController::HideChest() {
  _currentChestOperation.Cancel();
  _currentChestOperation = PlayHiding();
  return _currentChestOperation;
}

Task<> ChestsViewController::PlayHiding() {
  if (_activeChest) _activeChest->Hide().Forget();
  co_await Delay(ChestController::HidingDuration);
  // Done: the close that ends it must not stop it.
  _currentChestOperation = {};
  CloseActiveChest();
}

void ChestsViewController::CloseActiveChest() {
  _chestRenderCamera->SetRealtimeRender(RealtimeRenderType::NoRealtime);
  ShowStage(false);
  if (const auto light = std::exchange(_environmentLight, {})) light->ApplyToCurrentScene();
  // The loop has to be cancelled: _activeChest stays set after a close, so its own condition would
  // let it go on.
  if (const auto jumps = std::exchange(_jumpSequence, {})) jumps->Cancel();
  std::exchange(_currentChestOperation, {}).Cancel();
  if (_activeChest) _activeChest->GetSceneObject()->SetActive(false);
  // The next chest's hold on the open button waits for Opened, and would end at once if the last
  // chest's state remained.
  _state = ChestState::Closed;
}

void ChestsReferencesSetter::Describe(Archive& archive) {
  SceneContext::Describe(archive);
  TORVANE_FIELDS(archive, _chestsViewController);
}

Ref<Container> ChestsReferencesSetter::ParentContainer() const { return ContainerOf(DiResolve::kRootScene); }

void ChestsReferencesSetter::InstallBindings(Container&) {
  // Goes to the parent's container, not the one passed in, because the chest screen lives outside
  // this scene. It must have run before that screen gets its data, which calls straight through
  // this reference.
  ParentContainer()->Resolve<ChestSceneReferences>()->ChestsViewController = _chestsViewController;
}

}  // namespace torvane
