/*
 * Fills the widgets that show abilities: the cards of an offer, a single offered effect, and icons
 * with their grids. One ability name is the key to the sprite, the accent and the texts, so an
 * ability looks alike wherever it appears. Parts declared as optional fields are tested before
 * use, while the required ones are used directly and must be set in the prefab. AbilitiesGrid
 * adopts cells made elsewhere, whereas SimpleGrid instantiates its own.
 */
#include "game/ui/run/abilities/ability_views.h"

#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/cashed_random_generator.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/ui/run/abilities/ability_accents.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "game/ui/widgets/better_button.h"
#include "game/ui/widgets/sprite_tables.h"
#include "game/ui/widgets/visuals/visual_widgets.h"

namespace torvane {

TORVANE_TYPE(AbilityButton);
TORVANE_TYPE(ChooseAbilityElement);
TORVANE_TYPE(AbilityViewElement);
TORVANE_TYPE(AbilitiesGrid);
TORVANE_TYPE(SimpleGrid);

void AbilityButton::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _mainAbilityButton, _abilityIcon);
  TORVANE_OPTIONAL_FIELDS(archive, _abilityTile, _abilityName, _abilityDescription, _abilityTooltip, _highlight,
                          _disablerAsGrayscaled);
}

void AbilityButton::InitSingleButton(bool isActive, const std::string& currentAbility, const Action<>& onClick) {
  _mainAbilityButton->GetSceneObject()->SetActive(isActive);
  // Replaces the old listener, so a card reused for another offer answers with the new action
  // alone.
  _mainAbilityButton->RemoveAllAndAddListener(onClick);
  // A hidden card keeps its former picture and texts, so the ability name does not matter when
  // isActive is false.
  if (!isActive) return;

  _abilityIcon->SetSprite(_abilityIcons->GetSprite(currentAbility));
  // The accent depends on the tile: on a card without one, the name keeps its own colour too.
  if (_abilityTile) _accents->Paint(currentAbility, _abilityTile, _abilityName);
  AbilityTexts::Show(currentAbility, _abilityName, _abilityDescription);
  if (_abilityTooltip) {
    // The name is captured by value, because the caller's string may be gone by the time of the
    // tap.
    const auto explain = [this, currentAbility] {
      AbilityTexts::ShowTooltip(*_tooltipHelper, _abilityTooltip->GetSceneObject(), currentAbility);
    };
    _abilityTooltip->RemoveAllAndAddListener({this, explain});
  }
  // A reused card may still be highlighted from the last offer, so each one starts unselected.
  SetActiveHighlight(false);
}

void AbilityButton::SetActiveHighlight(bool isActive) {
  if (_highlight) _highlight->SetActive(isActive);
  // Works opposite to the highlight: switched off on the highlighted card and on for the others.
  if (_disablerAsGrayscaled) _disablerAsGrayscaled->SetEnabled(!isActive);
}

void ChooseAbilityElement::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _text, _descriptionText, _image, _tile);
}

void ChooseAbilityElement::UpdateView(const BaseEffect& effect) {
  const std::string& name = effect.EffectTypeName();
  AbilityTexts::Show(name, _text, _descriptionText);
  if (_image) _image->SetSprite(_spritesContainer->GetSprite(name));
  // Worn as its kind is worn on the level-up cards and in the pause, where the player meets it again.
  if (_tile) _accents->Paint(name, _tile, _text);
}

Ref<BaseEffect> ChooseAbilityElement::GetRandomEffect() const {
  // The card shows what it draws: an unseen effect would come up with neither icon nor words.
  std::vector<Ref<BaseEffect>> shown;
  for (const Shared<BaseEffect>& effect : _effectsBook->PlayerPassiveEffects)
    if (AbilityTexts::IsShown(effect->EffectTypeName())) shown.emplace_back(effect);
  // The bounds are indices, 0 and 4 for five shown effects. The book must hold at least one shown
  // effect.
  return At(shown, CashedRandomGenerator::RangeInt(0, Count(shown) - 1));
}

void AbilityViewElement::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _icon, _tile, _button);
}

void AbilityViewElement::Set(const Shared<Sprite>& sprite, const Action<>& action) {
  SetIcon(sprite);
  SetButton(action);
}

void AbilityViewElement::SetIcon(const Shared<Sprite>& sprite) {
  if (_icon) _icon->SetSprite(sprite);
}

// Replaces any earlier action, so repeated calls do not pile up listeners.
void AbilityViewElement::SetButton(const Action<>& action) {
  if (_button) _button->RemoveAllAndAddListener(action);
}

void AbilityViewElement::SetAccent(const AbilityAccents& accents, const std::string& ability) {
  // No text is passed, so just the tile is coloured.
  if (_tile) accents.Paint(ability, _tile, nullptr);
}

void AbilitiesGrid::Add(const Ref<AbilityViewElement>& element) {
  const Ref<Transform> cell = element->GetTransform();
  cell->SetParent(GetTransform());
  // Set after the change of parent, so the cell ends at scale 1 within this grid, whatever scale
  // it came with.
  cell->SetLocalScale({1, 1, 1});
  _elements.push_back(cell);
}

void SimpleGrid::Describe(Archive& archive) {
  GridBase::Describe(archive);
  TORVANE_FIELDS(archive, _cellPrefab);
}

Ref<AbilityViewElement> SimpleGrid::Add(const std::string& spriteName, const Shared<Sprite>& sprite) {
  const Ref<AbilityViewElement> cell = _container->Instantiate(_cellPrefab, GetTransform());
  // The object's name is the key by which Remove finds the cell. Names may repeat; the cell added
  // first is then removed first.
  cell->GetSceneObject()->name = spriteName;
  cell->SetIcon(sprite);
  _elements.push_back(cell->GetTransform());
  return cell;
}

bool SimpleGrid::Remove(const std::string& spriteName) {
  const auto found =
      std::ranges::find_if(_elements, [&](const Ref<Transform>& cell) { return cell->Name() == spriteName; });
  if (found == _elements.end()) return false;
  // Comes before the erase, which invalidates the iterator. Erasing the entry in the same call
  // means that a second Remove with this name goes on to the next match instead of finding the
  // destroyed cell again.
  Destroy((*found)->GetSceneObject());
  _elements.erase(found);
  return true;
}

}  // namespace torvane
