#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/inject/lifecycle.h"
#include "game/battle/pools/timed_vfx.h"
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

  /// The caller gives this one back. Empty when the pool has none of the key free.
  Ref<VFXView> TrySpawn(std::string_view key, Vector3 position, Quaternion rotation, const Ref<Transform>& parent);
  void SpawnAndDestroy(std::string_view key, float timeToDestroy, Vector3 position,
                       Quaternion rotation = Quaternion::Identity, const Ref<Transform>& parent = nullptr,
                       const Action<Ref<VFXView>>& startAction = {});
  void SpawnOnCharacterAndDestroy(std::string_view key, float destroyTime, const Character& character,
                                  const Action<Ref<VFXView>, Character>& startAction = {});
  void SpawnOnCharacterWithCustomData(const VFXApplyData& data, const Ref<Entity>& entity);
  /// It stays for as long as the character lives. Empty for no character, or when the pool has none of the key free.
  Ref<VFXView> TrySpawnOnCharacter(std::string_view key, const Character& character);
  bool IsCharacterHaveVFX(const Character& character, std::string_view key) const;
  /// Gives an effect that is still shown on the character `time` seconds more from now. False when it is no longer
  /// his, or has been switched off.
  bool Prolong(const Ref<VFXView>& view, const Character& character, float time);

  /// Shows the effect for `seconds`, after which it goes by itself; the answer has no view when the pool had none.
  TimedVfx ShowFor(std::string_view key, float seconds, Vector3 position);
  /// Lets a timed effect fade out now, unless it has gone by itself, and forgets its view. Answers the seconds that it
  /// had left, 0 for one gone.
  float TakeAwayEarly(TimedVfx& shown);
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

  /// What the frame's countdown reads of an effect, in a list of its own in the order in which they were tracked: it
  /// is walked in every frame, and reads the view, the character and the key of only those whose time has come.
  struct Countdown {
    /// Until it goes back to the pool, its fade included.
    float RemainingTime = 0;
    /// The view's `DelayDestroyTime`, kept here so that the countdown reads no view.
    float FadeTime = 0;
    bool IsDisabledVFX = false;
    /// Attached to a character, which the check for the dead then reads.
    bool HasParent = false;
    /// Put away since the lists were last tidied.
    bool IsGap = false;
  };
  /// The rest of what is kept of an effect, at the same place as its countdown.
  struct Tracked {
    Ref<VFXView> View;
    /// The character that it is attached to, until it is switched off.
    Character Parent;
    std::string Key;
    uint64_t Id = 0;
  };

  void Track(std::string_view key, const Ref<VFXView>& view, float time, const Character& parent = nullptr);
  Ref<VFXView> TryAttach(std::string_view key, const Character& character, float time);
  void UpdateDespawnVFXsWithTick();
  void RemoveVFXFromDeadCharacters();
  /// The place of a view that is tracked and has not been destroyed.
  std::optional<size_t> PlaceOf(const Ref<VFXView>& view) const;
  void Forget(const Ref<VFXView>& view);
  /// Puts back the effect at `place`, read from there before anything else can move the lists.
  void DespawnAt(size_t place);
  /// Closes the gaps that the effects put away have left, keeping the order.
  void Tidy();
  void ForgetAll();

  std::vector<Countdown> _countdowns;
  std::vector<Tracked> _tracked;
  /// By the view's instance id.
  std::unordered_map<uint64_t, size_t> _places;
  size_t _gaps = 0;
};

}  // namespace torvane
