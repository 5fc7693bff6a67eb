#pragma once

#include "game/effects/behaviours/shell_behaviour.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffectHelperLinks;
class Entity;
class ShellConfigParams;
class ShellView;
class SpecialShootingParams;
class ShootingSpawn;

/// Fires a container's volley group by group, each when its delay has passed, through the container's slots. One
/// serves one use of its container.
class SpawnShellsOnTickImpl {
 public:
  SpawnShellsOnTickImpl(Ref<BaseEffectHelperLinks> links,
                        Shared<IShellCreateConfigForFirstShellBehaviour> createConfigForFirstShellBehaviour,
                        Shared<IShellCreateElementBehaviour> createElementBehaviour,
                        Shared<IShellCreateViewBehaviour> shellCreateViewBehaviour,
                        std::vector<Ref<IShellElementModifyBehaviour>> elementModifyBehaviours);

  /// One physics step: fires the next group when it is due. An empty sound leaves each shell's own.
  void Tick(const Ref<Entity>& characterEntity, const SpecialShootingParams& specialShootingParams,
            const Shared<ShellConfigParams>& shellConfigParams, const std::string& sound);
  /// Every group has been fired.
  bool IsAllSpawned() const { return _isAllShellsSpawned; }

 private:
  void FireGroup(const Ref<Entity>& characterEntity, const SpecialShootingParams& specialShootingParams,
                 const ShootingSpawn& group, Shared<ShellConfigParams> config, const std::string& sound);
  void PlaySound(const Ref<ShellView>& shellView, const std::string& sound) const;
  void ShowShotFx(const Ref<ShellView>& shellView, const SpecialShootingParams& specialShootingParams) const;
  void ShowAdditiveVFX(const Ref<ShellView>& shellView, const std::string& additiveVFXName) const;

  Ref<BaseEffectHelperLinks> _links;
  Shared<IShellCreateConfigForFirstShellBehaviour> _createConfigForFirstShellBehaviour;
  Shared<IShellCreateElementBehaviour> _createElementBehaviour;
  Shared<IShellCreateViewBehaviour> _shellCreateViewBehaviour;
  std::vector<Ref<IShellElementModifyBehaviour>> _elementModifyBehaviours;
  int _shellSpawnIndex = 0;
  bool _isAllShellsSpawned = false;
  /// Seconds since the last group was fired.
  float _shellSpawnDelay = 0;
};

}  // namespace torvane
