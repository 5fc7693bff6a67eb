/*
 * Declares one class per counter, with the shared work in ConsumableParticleCounter. A constructor
 * hands it the consumable to read and, where there is one, a pointer to the event that announces
 * changes; nothing is bound to a save or run until Subscribe. Counters without such an event catch
 * up when they are enabled or when their owner calls them. Classes override Subscribe, OnChanged
 * or UpdateView where the common path does not fit.
 */
#pragma once

// The counters that reward particles fly into.

#include "game/save/consumables/consumables_info.h"
#include "game/ui/counters/currency_element.h"

namespace torvane {

class EnergyConfig;
class ScreenManager;

/// Shows one consumable of the save, or of the run. Without a change event, only its owner moves it.
class ConsumableParticleCounter : public CurrencyParticleSpawner {
 public:
  // Read live on each call; the value last shown is kept apart, in CurrencyParticleSpawner.
  int GetRealCurrentValue() const override { return Source().Get(_consumable); }

 protected:
  using ChangeEvent = Event<int> ConsumablesInfo::*;

  // The event is a pointer to a member, so it can be given before injection has supplied any
  // object to take it from. A null one makes Subscribe do nothing.
  explicit ConsumableParticleCounter(Consumable consumable, ChangeEvent changed = nullptr)
      : _consumable(consumable), _changed(changed) {}

  void Subscribe() override;
  void Unsubscribe() override;
  virtual void OnChanged(int value) { ChangeValue(value); }
  // The run's consumables if _showCollectedLocal is set, otherwise the save's. Call it only after
  // injection; the run's also need a PlayerProgress to exist.
  ConsumablesInfo& Source() const;

  /// Whether it shows what the run has collected.
  bool _showCollectedLocal = false;

 private:
  Consumable _consumable;
  ChangeEvent _changed;
  // The object whose event was last subscribed to; null until then, in which case Unsubscribe has
  // nothing to do.
  Ref<ConsumablesInfo> _followed;
};

class CurrentGoldElement final : public ConsumableParticleCounter {
 public:
  CurrentGoldElement() : ConsumableParticleCounter(Consumable::Gold, &ConsumablesInfo::OnGoldChanged) {}
  void Describe(Archive& archive) override;

 private:
  void Subscribe() override;
};

// The gems event carries a float and so does not fit ChangeEvent. The base therefore gets no
// event, and both Subscribe and Unsubscribe must be overridden as a pair.
class CurrentGemsElement final : public ConsumableParticleCounter {
 public:
  CurrentGemsElement() : ConsumableParticleCounter(Consumable::Gems) {}

 private:
  void Subscribe() override;
  void Unsubscribe() override { _consumables->OnGemsChanged.UnsubscribeAll(this); }
};

/// Reads "18/20".
class CurrentEnergyElement final : public ConsumableParticleCounter {
 public:
  CurrentEnergyElement() : ConsumableParticleCounter(Consumable::Energy, &ConsumablesInfo::OnEnergyChanged) {}
  void Describe(Archive& archive) override;

 private:
  void Subscribe() override;
  void OnChanged(int value) override;
  void UpdateView(int value) override;

  // Writes a change at once instead of sending particles for it. Subscribing still goes through
  // the driver.
  bool _showRealValue = false;
  bool _useRedText = false;
  Inject<EnergyConfig> _energyConfig;
};

// Shows the abyss crystals of the save or the run. It follows no event and compares the amounts
// once each time it is enabled.
class CurrentCrystalElement final : public ConsumableParticleCounter {
 public:
  CurrentCrystalElement() : ConsumableParticleCounter(Consumable::AbyssCrystals) {}
  void Describe(Archive& archive) override;

 private:
  void Subscribe() override { UpdateViewWithRealValue(true); }
};

// Follows no event, so whoever grants the tokens has to call BattlePassTokensChanged for particles
// to fly.
class CurrentBattlePassTokensElement final : public ConsumableParticleCounter {
 public:
  CurrentBattlePassTokensElement() : ConsumableParticleCounter(Consumable::BattlePassTokens) {}
  void BattlePassTokensChanged() { UpdateViewWithRealValue(true); }
};

// As with the battle pass tokens, the owner reports a change, here through MedalsChanged.
class CurrentMedalsElement final : public ConsumableParticleCounter {
 public:
  CurrentMedalsElement() : ConsumableParticleCounter(Consumable::QuestMedals) {}
  void MedalsChanged() { UpdateViewWithRealValue(true); }
};

class CurrentBossLairPointsElement final : public ConsumableParticleCounter {
 public:
  CurrentBossLairPointsElement()
      : ConsumableParticleCounter(Consumable::BossLairPoints, &ConsumablesInfo::OnBossLairPointsChanged) {}
};

class CurrentGuildCoinsElement final : public ConsumableParticleCounter {
 public:
  CurrentGuildCoinsElement()
      : ConsumableParticleCounter(Consumable::GuildCoins, &ConsumablesInfo::OnGuildCoinsChanged) {}
};

/// On the guild tab it moves onto the activity rewards, so that its particles fly there.
class CurrentGuildActivityPointsElement final : public ConsumableParticleCounter {
 public:
  CurrentGuildActivityPointsElement()
      : ConsumableParticleCounter(Consumable::GuildActivityPoints, &ConsumablesInfo::OnGuildActivityPointsChanged) {}

 private:
  void Subscribe() override;
  void OnTabSwitch(int tab);

  // May be null; the counter then follows its points but stays where it was placed.
  InjectOptional<ScreenManager> _screenManager;
};

/// The three kinds of runes together.
class CurrentRunesElement final : public ConsumableParticleCounter {
 public:
  // The consumable passed here is not what is shown, since GetRealCurrentValue is overridden to
  // add up all three kinds.
  CurrentRunesElement() : ConsumableParticleCounter(Consumable::WeaponRunes) {}
  void Describe(Archive& archive) override;
  int GetRealCurrentValue() const override;
};

// Each kind of rune has a class of its own because GetType tells counters apart by class, not by
// consumable.
class WeaponRunesElement final : public ConsumableParticleCounter {
 public:
  WeaponRunesElement() : ConsumableParticleCounter(Consumable::WeaponRunes) {}
};

class ArmorRunesElement final : public ConsumableParticleCounter {
 public:
  ArmorRunesElement() : ConsumableParticleCounter(Consumable::ArmorRunes) {}
};

class PetRunesElement final : public ConsumableParticleCounter {
 public:
  PetRunesElement() : ConsumableParticleCounter(Consumable::PetRunes) {}
};

// Reads the same consumable as CurrentCrystalElement, but GetType sees them as different, and this
// one neither reads the run's amount nor catches up through the driver when enabled.
class AbyssCrystalsElement final : public ConsumableParticleCounter {
 public:
  AbyssCrystalsElement() : ConsumableParticleCounter(Consumable::AbyssCrystals) {}
};

}  // namespace torvane
