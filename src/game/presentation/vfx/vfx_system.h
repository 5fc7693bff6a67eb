#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/async/task.h"
#include "engine/inject/inject.h"
#include "game/core/ecs/base_system.h"
#include "game/prelude.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

class BaseGameObjectController;
class CharacteristicsComponent;
class DamageViewManager;
class Entity;
class GamePool;
class GameSceneReferences;
class HPBarsManager;
class LocalDataBase;

/// At the end of each frame, brings health bars, the aim marker, footprints and damage numbers up to date.
class VFXSystem : public BaseSystem {
 public:
  static constexpr const char* AimVFXName = VfxNames::Aim;

  void Start() override;
  void Stop() override { _cor.Cancel(); }

  void SpawnAimFromPool();
  /// One of `HPBarIds`.
  static std::string_view GetBarId(const Ref<Entity>& entity,
                                   const Ref<CharacteristicsComponent>& characteristicsComponent);

 private:
  Task<> Run();
  void UpdateHealthUI();
  /// Where the neutrals of the room stand, met or not, in world bounds: the bar over the hero's head would hide their
  /// faces as he walks up to them from below, and slides under his feet while it would.
  std::vector<Bounds> NeutralBodies() const;
  /// Where the arrows of an open gate rise from the doorway: the bar over the head of a hero who stands there would
  /// hide them, and slides under his feet as it does for a neutral.
  std::optional<Bounds> OpenGateArrows() const;
  /// Leaves alone a character whose kind is among `kindsWithout`.
  void RefreshBar(const Ref<Entity>& entity, const Ref<BaseGameObjectController>& view,
                  std::span<const std::string_view> kindsWithout = {});
  void UpdateTarget();
  void ShowCheatTargetHp();
  void UpdateSteps();
  void CheckDamages();

  Inject<HPBarsManager> _hpBarsManager;
  Inject<DamageViewManager> _damageViewManager;
  Inject<GamePool> _gamePool;
  Inject<LocalDataBase> _localDataBase;
  Inject<GameSceneReferences> _gameSceneReferences;
  Ref<Transform> _aimObject;
  Ref<Entity> _prevTarget;
  /// The characters whose bars were taken away as they went under the ground.
  std::unordered_set<int> _barsUnderground;
  Task<> _cor;
};

}  // namespace torvane
