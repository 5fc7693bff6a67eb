#pragma once

#include "game/ui/screens/modal_screen_base.h"

namespace engine {
class Text;
}

namespace torvane {

class BoosterAbilityScreenData;
class StringSpriteRefPairContainer;

/// Shows the ability that a booster brought at the start of a run.
class BoosterAbilityScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;
  bool IsError() const { return _isError; }

 private:
  Task<> Reveal(Shared<BoosterAbilityScreenData> data);

  Ref<Image> _abilityIcon;
  Ref<Text> _abilityName;
  Ref<Text> _abilityDescription;
  Ref<Image> _boosterIcon;
  Ref<Text> _boosterName;
  Ref<CanvasGroup> _canvasGroup;
  Inject<StringSpriteRefPairContainer> _itemIcons{"ItemIcons"};
  Inject<StringSpriteRefPairContainer> _abilityIcons{"AbilityIcons"};
  bool _isError = false;
};

/// One ability of a notice.
class AbilityPanel : public Component {
 public:
  void Describe(Archive& archive) override;
  /// It stays transparent until it is faded in.
  void LoadAbilityPanel(const std::string& abilityName, StringSpriteRefPairContainer& abilityIcons);
  Tween Fade(float endValue, float duration);

 private:
  Ref<Image> _icon;
  Ref<Text> _nameText;
  Ref<Text> _descriptionText;
  Ref<CanvasGroup> _canvasGroup;
};

/// Shows, one after another, the abilities that the hero was given without a choice.
class AddedAbilitiesScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override;
  Task<> SetDataAsync(Shared<IScreenData> screenData) override;

 private:
  std::vector<Ref<AbilityPanel>> _abilityPanels;
  Ref<CanvasGroup> _canvasGroup;
  Inject<StringSpriteRefPairContainer> _abilityIcons{"AbilityIcons"};
};

}  // namespace torvane
