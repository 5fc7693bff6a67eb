#pragma once

#include "engine/assets/asset_reference.h"
#include "game/effects/base_effect.h"

namespace torvane {

/// Takes a share of its owner's speed for a while. Several add up.
class SlownessEffect : public TickableEffect {
 public:
  void Describe(Archive& archive) override;
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;
  void DeinitEffect(const Ref<Entity>& effectEntity, const Ref<EntityManager>& entityManager) override;
  /// Starts its time again, as a field that one still stands in does.
  void Refresh() { _timePassed = 0; }

  float ActivePeriod = 3;
  /// It lasts this much longer, at full strength, while its overlay fades.
  float FadingPeriod = 0.5f;
  float SpeedSlownessPercent = 0.2f;

 protected:
  virtual void ApplySlowness(const Ref<Entity>& target);
  virtual void RemoveSlowness(const Ref<Entity>& target);

 private:
  bool _isInit = false;
  float _timePassed = 0;
};

/// What a slowing floor puts on those who walk on it.
class SlowDownEffect : public SlownessEffect {};

/// Slows a character with cold. On the hero, it also frosts the screen over.
class ChillEffect : public SlownessEffect {
 public:
  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;

 private:
  void ApplySlowness(const Ref<Entity>& target) override;
  void RemoveSlowness(const Ref<Entity>& target) override;
  bool IsAnotherChillOn(const Ref<Entity>& target) const;

  std::vector<AssetReference> _spriteRefs;
};

}  // namespace torvane
