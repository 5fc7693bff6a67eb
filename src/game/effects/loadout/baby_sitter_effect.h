#pragma once

#include "game/effects/base_effect.h"

namespace torvane {

/// Toughens a hero who is close to death.
class BabySitterBuff : public TickableEffect {
 public:
  using TickableEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {}

  bool Active() const { return _active; }
  bool NeedByHp() const;
  void TurnOn();
  void TurnOff();

  /// The least armour and dodge chance that he has meanwhile.
  float PArmorBoost = 300;
  float DexterityBoost = 0.45f;
  /// The health at which it starts; at 0, the share of his maximum below decides.
  float MinHpValue = 4;
  float MinHpCoef = 0.5f;

 private:
  void Refresh();

  Ref<Entity> _characterEntity;
  bool _active = false;
  float _addedPArmor = 0;
  float _addedDexterity = 0;
};

/// Gives every hero a `BabySitterBuff` in the first chapters.
class BabySitterEffect : public BaseEffect {
 public:
  struct Data {
    void Describe(Archive& archive);

    float MinHpValue = 4;
    /// The first chapter, from 0, that goes without.
    int MaxChapter = 3;
    float MinHpCoef = 0.5f;
    float PArmorBoost = 300;
    float DexterityBoost = 0.45f;
  };

  void Describe(Archive& archive) override;
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& player) override;
  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}

 private:
  Shared<BabySitterBuff> _babySitterBuff;
  Data _data;
};

}  // namespace torvane
