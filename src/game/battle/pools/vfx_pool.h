#pragma once

#include "engine/inject/lifecycle.h"
#include "game/battle/pools/vfx_apply_data.h"
#include "game/config/pools/addressables_go_pool.h"

namespace torvane {

class BaseGameObjectController;
class Entity;
class VFXView;

// Made once, in vfx_pool.cpp.
extern template class TAddressablesGOPool<VFXView, std::string>;

/// Visual effects by key. One that is spawned for a time is switched off when that is up, fades out, and then comes
/// back by itself; one on a character is switched off when he dies. With an empty key or pool, nothing is spawned.
class VFXPool : public TAddressablesGOPool<VFXView, std::string>, public ITickable {
 public:
  using Character = Ref<BaseGameObjectController>;

  VFXPool();
  ~VFXPool() override;

  /// The caller gives this one back.
  bool TrySpawn(std::string_view key, Vector3 position, Quaternion rotation, const Ref<Transform>& parent,
                Ref<VFXView>& view);
  void SpawnAndDestroy(std::string_view key, float timeToDestroy, Vector3 position,
                       Quaternion rotation = Quaternion::Identity, const Ref<Transform>& parent = nullptr,
                       const Action<Ref<VFXView>>& startAction = {});
  void SpawnOnCharacterAndDestroy(std::string_view key, float destroyTime, const Character& character,
                                  const Action<Ref<VFXView>, Character>& startAction = {});
  void SpawnOnCharacterWithCustomData(const VFXApplyData& data, const Ref<Entity>& entity);
  /// It stays for as long as the character lives.
  bool TrySpawnOnCharacter(std::string_view key, const Character& character, Ref<VFXView>& view);
  bool IsCharacterHaveVFX(const Character& character, std::string_view key) const;
  /// Gives an effect that is still shown on the character `time` seconds more from now. False when it is no longer
  /// his, or has been switched off.
  bool Prolong(const Ref<VFXView>& view, const Character& character, float time);

  /// Switches the effect off after the delay, and takes it back when it has faded.
  void DespawnAsync(std::string_view key, const Ref<VFXView>& view, float delaySecs);
  void Despawn(const std::string& key, const Ref<VFXView>& view) override;

  void Tick() override;
  void DespawnAllOnSwitchLevel() override;
  void ReleaseAllPoolsOnExitGame() override;
  void SafetyLog(const std::string& log) override;

 private:
  using Base = TAddressablesGOPool<VFXView, std::string>;
  using Base::DespawnAsync;
  using Base::TrySpawn;

  /// What the frame's countdown reads comes first, beside the view's handle in the map's node.
  struct DespawnVfxView {
    /// Until it goes back to the pool, its fade included.
    float RemainingTime = 0;
    /// The view's `DelayDestroyTime`, kept here so that the countdown reads no view.
    float FadeTime = 0;
    bool IsDisabledVFX = false;
    /// The character that it is attached to, until it is switched off.
    Character Parent;
    std::string Key;
  };

  void Track(std::string_view key, const Ref<VFXView>& view, float time, const Character& parent = nullptr);
  bool TryAttach(std::string_view key, const Character& character, float time, Ref<VFXView>& view);
  void UpdateDespawnVFXsWithTick();
  void RemoveVFXFromDeadCharacters();

  OrderedMap<Ref<VFXView>, DespawnVfxView> _activeVFXs;
};

}  // namespace torvane
