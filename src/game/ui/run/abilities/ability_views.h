#pragma once

#include "engine/inject/inject.h"
#include "game/ui/widgets/layout/grid_base.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace torvane {

class BaseEffect;
class BetterButton;
class EffectsBook;
class ImageDisablerAsGrayscaled;
class AbilityAccents;
class StringSpriteRefPairContainer;
class TooltipHelper;

/// One card of an offer of abilities. All but its button and its icon are optional.
class AbilityButton : public Component {
 public:
  void Describe(Archive& archive) override;
  void InitSingleButton(bool isActive, const std::string& currentAbility, const Action<>& onClick);
  void SetActiveHighlight(bool isActive);

  const Ref<BetterButton>& MainAbilityButton() const { return _mainAbilityButton; }

 private:
  Ref<BetterButton> _mainAbilityButton;
  Ref<Image> _abilityIcon;
  Ref<Image> _abilityTile;
  Ref<Text> _abilityName;
  Ref<Text> _abilityDescription;
  Ref<BetterButton> _abilityTooltip;
  Ref<SceneObject> _highlight;
  Ref<ImageDisablerAsGrayscaled> _disablerAsGrayscaled;
  Inject<StringSpriteRefPairContainer> _abilityIcons{"AbilityIcons"};
  Inject<AbilityAccents> _accents;
  Inject<TooltipHelper> _tooltipHelper;
};

/// The name, description and icon of an effect that somebody offers.
class ChooseAbilityElement : public Component {
 public:
  void Describe(Archive& archive) override;
  void UpdateView(const BaseEffect& effect);
  Ref<BaseEffect> GetRandomEffect() const;

 private:
  Ref<Text> _text;
  Ref<Text> _descriptionText;
  Ref<Image> _image;
  Ref<Image> _tile;
  Inject<StringSpriteRefPairContainer> _spritesContainer{"AbilityIcons"};
  Inject<EffectsBook> _effectsBook;
  Inject<AbilityAccents> _accents;
};

/// An ability's icon, which can be tapped.
class AbilityViewElement : public Component {
 public:
  void Describe(Archive& archive) override;
  void Set(const Shared<Sprite>& sprite, const Action<>& action);
  void SetIcon(const Shared<Sprite>& sprite);
  void SetButton(const Action<>& action);
  /// Colours the icon's tile as the ability's cards are coloured.
  void SetAccent(const AbilityAccents& accents, const std::string& ability);

 private:
  Ref<Image> _icon;
  Ref<Image> _tile;
  Ref<BetterButton> _button;
};

/// A grid of icons that its owner makes.
class AbilitiesGrid : public GridBase {
 public:
  void Add(const Ref<AbilityViewElement>& element);
};

/// A grid that makes its own icons, and finds them again by name.
class SimpleGrid : public GridBase {
 public:
  void Describe(Archive& archive) override;
  Ref<AbilityViewElement> Add(const std::string& spriteName, const Shared<Sprite>& sprite);
  /// Removes the first of that name; false if there is none.
  bool Remove(const std::string& spriteName);
  /// Unlike `IsEmpty`, it does not count icons that were removed in this frame.
  bool HasIcons() const { return !_elements.empty(); }

 private:
  Ref<AbilityViewElement> _cellPrefab;
  Inject<Container> _container;
};

}  // namespace torvane
