#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class AbilitiesPoolManager;
class AbilitiesViewManager;

/// Changes a view by how many of some abilities have been picked.
class BaseActivateWithAbility : public Object {
 public:
  void Describe(Archive& archive) override;
  virtual void InitWithStart() {}
  virtual void ActivateWithAbilitiesCount(int abilitiesCount) = 0;

  std::vector<std::string> Abilities;
};

/// Changes a view by the whole list of picked abilities.
class IActivateMultipleAbilities {
 public:
  virtual ~IActivateMultipleAbilities() = default;
  virtual void InitWithAwake() = 0;
  virtual void ActivateWithAbilities(std::span<const std::string> allAbilities) = 0;
};

/// Shows objects once one of its abilities is picked.
class ActivateGoWithAbility : public BaseActivateWithAbility {
 public:
  void Describe(Archive& archive) override;
  void ActivateWithAbilitiesCount(int abilitiesCount) override;

 private:
  /// An object that the abilities' count shows or hides.
  struct Switch {
    void Describe(Archive& archive);

    Ref<SceneObject> Key;
    /// Hides it instead.
    bool Value = false;
  };

  std::vector<Switch> _activateObjects;
};

/// Keeps a view, such as a shell's, in step with the abilities picked in the run.
class ActivateWithPlayerAbility : public Component {
 public:
  void Describe(Archive& archive) override;
  void OnInjected() override;

 private:
  void Start() override { InitWithStart(); }
  void InitWithStart();
  void UpdateEffects();

  std::vector<Shared<BaseActivateWithAbility>> _activateObjects;
  std::vector<Shared<IActivateMultipleAbilities>> _activateMultipleAbilities;
  InjectOptional<AbilitiesViewManager> _abilitiesViewManager;
  InjectOptional<AbilitiesPoolManager> _abilitiesPoolManager;
  bool _isInit = false;
};

}  // namespace torvane
