/*
 * Sets up one card of a card game and animates it. InitCard chooses the content by what the card's
 * variant holds, and FillContent sets the picture and caption for every kind. The tweens run on
 * unscaled time, so they keep moving while the game is paused.
 */
#include "game/ui/run/abilities/choose_ability_button_components.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/save/consumables/consumables_info.h"
#include "game/ui/widgets/better_button.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {

TORVANE_TYPE(ChooseAbilityButtonComponents);

void ChooseAbilityButtonComponents::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, Front, Cover, InfoIcon, CanvasGroup, _mainTitle, Button, _picture);
}

void ChooseAbilityButtonComponents::InitCard(int id, SharperCard cardData, StringSpriteRefPairContainer& sprites,
                                             const Action<>& onClick) {
  Id = id;
  // An empty card is just hidden. Its id is already new, but CardData and the button's listener
  // stay as they were.
  if (std::holds_alternative<std::monostate>(cardData)) return GetSceneObject()->SetActive(false);
  CardData = std::move(cardData);
  // A card that was picked stays hidden here, although its content and listener are still set
  // below.
  EnableAndFlipToFront();
  // The tests read CardData, since the parameter has been moved from.
  if (const auto* ability = std::get_if<std::string>(&CardData)) {
    InitAsAbility(*ability, sprites);
  } else if (const auto* chest = std::get_if<LootBoxCardInfo>(&CardData)) {
    InitAsLootBox(*chest, sprites);
  } else {
    // The other alternatives are ruled out by now, so std::get cannot throw; the pointer it gives
    // must not be null.
    InitAsConsumable(*std::get<Shared<ConsumablesInfo>>(CardData), sprites);
  }
  Button->RemoveAllAndAddListener(onClick);
}

void ChooseAbilityButtonComponents::InitAsAbility(const std::string& name, StringSpriteRefPairContainer& sprites) {
  FillContent(name, sprites, "");
}

void ChooseAbilityButtonComponents::InitAsConsumable(const ConsumablesInfo& consumables,
                                                     StringSpriteRefPairContainer& sprites) {
  // Shows a single entry: an amount of 25 gives the caption 25. If there is none, the card keeps
  // its former picture and caption.
  if (const auto found = consumables.GetNotNullValue()) FillContent(found->Key, sprites, std::to_string(found->Amount));
}

void ChooseAbilityButtonComponents::InitAsLootBox(const LootBoxCardInfo& info, StringSpriteRefPairContainer& sprites) {
  FillContent(info.KeyModel, sprites, "1");
}

void ChooseAbilityButtonComponents::FillContent(const std::string& key, StringSpriteRefPairContainer& sprites,
                                                const std::string& additionalText) {
  _picture->SetSprite(sprites.GetSprite(key));
  // An empty caption hides the title, so an ability shows its picture alone. Setting this on each
  // call brings the title back when the card is reused.
  _mainTitle->GetSceneObject()->SetActive(!additionalText.empty());
  _mainTitle->SetText(additionalText);
}

void ChooseAbilityButtonComponents::EnableAndFlipToFront() {
  GetSceneObject()->SetActive(!IsPicked);
  if (IsPicked) return;
  // From here on, everything a flip, a fade or a move may have changed in an earlier round is
  // reset.
  Button->SetInteractable(true);
  ShowFrontAndBack(true, false);
  CanvasGroup->alpha = 1;
  GetTransform()->SetLocalScale({1, 1, 1});
  GetTransform()->SetLocalPosition({0, 0, 0});
}

void ChooseAbilityButtonComponents::ShowFrontAndBack(bool front, bool cover) {
  Front->GetSceneObject()->SetActive(front);
  Cover->GetSceneObject()->SetActive(cover);
}

Tween ChooseAbilityButtonComponents::Flip(Image& leaving, Image& coming, float duration) {
  // The canvas is flat, so a side that turns away just gets narrower.
  const Vector3 edgeOn{0, 1, 1};
  const Vector3 faceOn{1, 1, 1};
  // Both sides must be active for the tweens to be seen; the coming one stays invisible at zero
  // width until its half begins.
  ShowFrontAndBack(true, true);
  leaving.GetTransform()->SetLocalScale(faceOn);
  coming.GetTransform()->SetLocalScale(edgeOn);
  // The halves run one after the other: with a duration of 0.4, the old side narrows for 0.2 and
  // the new one then widens for 0.2. The leaving side remains active at zero width afterwards.
  return Tweens::Sequence(this)
      .SetUnscaled()
      .Append(Tweens::Scale(leaving.GetTransform(), edgeOn, duration / 2))
      .Append(Tweens::Scale(coming.GetTransform(), faceOn, duration / 2));
}

void ChooseAbilityButtonComponents::MoveTo(Vector3 destination, float duration) {
  // A hidden card starts no tween and keeps its position.
  if (GetSceneObject()->ActiveSelf()) Tweens::Move(GetTransform(), destination, duration).SetUnscaled();
}

}  // namespace torvane
