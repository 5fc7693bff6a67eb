#pragma once

#include <typeindex>

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Text;
}

namespace torvane {

class ConsumablesInfo;
class LocalDataBase;
class ParticleViewChanger;
class SaveGame;

/// A label that follows one of the player's resources while it is enabled. It sits on the label's own object.
class CurrencyElement : public Component {
 public:
  void OnInjected() override;
  bool IsInjected() const { return static_cast<bool>(_saveGame); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
  virtual void UpdateView(int value);
  void SetText(std::string text);

  Ref<ConsumablesInfo> _consumables;
  Inject<SaveGame> _saveGame;
  Inject<LocalDataBase> _localDataBase;

 private:
  Ref<Text> _text;
};

/// What a particle driver needs to know of its counter.
class IResourceViewData {
 public:
  virtual ~IResourceViewData() = default;

  virtual int GetCurrentViewValue() const = 0;
  virtual int GetRealCurrentValue() const = 0;
  /// Counters of one class show the same resource.
  virtual std::type_index GetType() const = 0;
};

/// A counter that steps up to a gain as reward particles arrive. Without a driver it jumps.
class CurrencyParticleSpawner : public CurrencyElement, public virtual IResourceViewData {
 public:
  void Describe(Archive& archive) override;

  int GetCurrentViewValue() const override { return _currentViewValue; }
  std::type_index GetType() const override { return typeid(*this); }

  /// Moves the shown value to the true one.
  void ChangeValue(int newValue);
  void UpdateViewWithRealValue(bool useParticles);
  /// Covers one particle's share of what is left; all of it when none remains.
  void UpdateViewWithParticlesCount(int remainingParticles);

  /// Enabling the counter leaves the shown value as it is.
  bool KeepViewValueWithEnable = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void UpdateView(int value) override;

 private:
  Ref<ParticleViewChanger> _particleViewChanger;
  int _currentViewValue = 0;
};

}  // namespace torvane
