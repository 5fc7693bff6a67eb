#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/ui/run/sharper/sharper_cards_data.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace torvane {

class BetterButton;
class ConsumablesInfo;
class StringSpriteRefPairContainer;

/// A card with two sides, which shows an ability, a bundle or a chest.
class ChooseAbilityButtonComponents : public Component {
 public:
  void Describe(Archive& archive) override;
  /// A card with nothing to show is hidden.
  void InitCard(int id, SharperCard cardData, StringSpriteRefPairContainer& sprites, const Action<>& onClick);
  void InitAsAbility(const std::string& name, StringSpriteRefPairContainer& sprites);
  /// Shows the first consumable that it holds, with its amount; with none, the face is left as it was.
  void InitAsConsumable(const ConsumablesInfo& consumables, StringSpriteRefPairContainer& sprites);
  void InitAsLootBox(const LootBoxCardInfo& info, StringSpriteRefPairContainer& sprites);
  /// A picked card is hidden instead.
  void EnableAndFlipToFront();
  void ShowFrontAndBack(bool front, bool cover);
  /// The turns, for a sequence to take in or to play alone. They go on while the game is paused.
  Tween FlipCardToBottom(float duration) { return Flip(*Front, *Cover, duration); }
  Tween FlipCardToFront(float duration) { return Flip(*Cover, *Front, duration); }
  void MoveTo(Vector3 destination, float duration);

  Ref<Image> Front;
  Ref<Image> Cover;
  Ref<Image> InfoIcon;
  Ref<engine::CanvasGroup> CanvasGroup;
  Ref<BetterButton> Button;
  int Id = 0;
  SharperCard CardData;
  bool IsPicked = false;

 private:
  void FillContent(const std::string& key, StringSpriteRefPairContainer& sprites, const std::string& additionalText);
  Tween Flip(Image& leaving, Image& coming, float duration);

  Ref<Image> _picture;
  Ref<Text> _mainTitle;
};

}  // namespace torvane
