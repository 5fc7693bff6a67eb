/*
 * Connects the particle counters to the consumables they show. Enabling a counter calls Subscribe,
 * which attaches to a change event if there is one; the event then reaches OnChanged, and from
 * there the stepping of CurrencyParticleSpawner takes over. Some counters also catch up at once on
 * subscribing, and the guild points counter listens to the menu's tabs as well.
 */
#include "game/ui/counters/particle_counters.h"

#include "engine/base/format.h"
#include "engine/base/maths/scalar.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/data/local_data_base.h"
#include "game/guild/activity/guild_activity_reward_panel.h"
#include "game/loot/meta/energy_config.h"
#include "game/run/player_progress.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

TORVANE_TYPE(CurrentGoldElement);
TORVANE_TYPE(CurrentGemsElement);
TORVANE_TYPE(CurrentEnergyElement);
TORVANE_TYPE(CurrentCrystalElement);
TORVANE_TYPE(CurrentBattlePassTokensElement);
TORVANE_TYPE(CurrentMedalsElement);
TORVANE_TYPE(CurrentBossLairPointsElement);
TORVANE_TYPE(CurrentGuildCoinsElement);
TORVANE_TYPE(CurrentGuildActivityPointsElement);
TORVANE_TYPE(CurrentRunesElement);
TORVANE_TYPE(WeaponRunesElement);
TORVANE_TYPE(ArmorRunesElement);
TORVANE_TYPE(PetRunesElement);
TORVANE_TYPE(AbyssCrystalsElement);

void ConsumableParticleCounter::Subscribe() {
  if (!_changed) return;
  // Remembers the object subscribed to, so that Unsubscribe detaches from that same one even if
  // Source() has come to return another.
  _followed = &Source();
  ((*_followed).*_changed).Subscribe(this, &ConsumableParticleCounter::OnChanged);
}

void ConsumableParticleCounter::Unsubscribe() {
  if (_followed) ((*_followed).*_changed).UnsubscribeAll(this);
}

ConsumablesInfo& ConsumableParticleCounter::Source() const {
  return _showCollectedLocal ? *_localDataBase->PlayerProgress->Consumables : *_consumables;
}

void CurrentGoldElement::Describe(Archive& archive) {
  ConsumableParticleCounter::Describe(archive);
  // The shared field is stored under this counter's own key, so renaming the field must leave the
  // key alone.
  archive.Field("_showCollectedLocalGold", _showCollectedLocal);
}

void CurrentGoldElement::Subscribe() {
  // Sends particles for a gain that came while the counter was disabled, provided
  // KeepViewValueWithEnable has kept the old value. Otherwise OnEnable has already closed the gap.
  UpdateViewWithRealValue(true);
  ConsumableParticleCounter::Subscribe();
}

void CurrentGemsElement::Subscribe() {
  _consumables->OnGemsChanged.Subscribe(this, [this](float gems) { ChangeValue(ToInt(gems)); });
}

void CurrentEnergyElement::Describe(Archive& archive) {
  ConsumableParticleCounter::Describe(archive);
  TORVANE_FIELDS(archive, _showRealValue, _useRedText);
}

void CurrentEnergyElement::Subscribe() {
  ConsumableParticleCounter::Subscribe();
  UpdateViewWithRealValue(true);
}

// The event's value is ignored and the true amount read again. With _showRealValue set, the label
// jumps even if there is a driver.
void CurrentEnergyElement::OnChanged(int /*value*/) { UpdateViewWithRealValue(!_showRealValue); }

void CurrentEnergyElement::UpdateView(int value) {
  // The base call records the shown value, from which the next gain is worked out; the plain
  // number it writes is replaced by the SetText below.
  ConsumableParticleCounter::UpdateView(value);
  // Only the amount is wrapped, so at 0 of 20 the "0" turns red and "/20" keeps the label's
  // colour.
  const std::string amount = Format(_useRedText && value == 0 ? "<color=#FF0000>{0}</color>" : "{0}", value);
  SetText(Format("{0}/{1}", amount, _energyConfig->MaxEnergy));
}

void CurrentCrystalElement::Describe(Archive& archive) {
  ConsumableParticleCounter::Describe(archive);
  archive.Field("_showCollectedLocalCrystal", _showCollectedLocal);
}

void CurrentGuildActivityPointsElement::Subscribe() {
  ConsumableParticleCounter::Subscribe();
  const Ref<MenuScreen> menu =
      _screenManager ? _screenManager->GetLoadedScreen<MenuScreen>(ScreensNames::Menu) : nullptr;
  if (!menu) return;
  // Unsubscribe leaves this event attached, so without this line each further enabling would add
  // another handler.
  menu->OnTabSwitch.UnsubscribeAll(this);
  menu->OnTabSwitch.Subscribe(this, &CurrentGuildActivityPointsElement::OnTabSwitch);
}

void CurrentGuildActivityPointsElement::OnTabSwitch(int tab) {
  if (tab != MenuScreen::GuildScreenId) return;
  const auto panel =
      _screenManager->GetLoadedScreen(ScreensNames::Menu)->GetComponentInChildren<GuildActivityRewardPanel>(true);
  // The position is taken once, at the switch. Leaving the guild tab does not move the counter
  // back.
  if (panel) GetTransform()->SetPosition(panel->AttractVfxTarget()->Position());
}

void CurrentRunesElement::Describe(Archive& archive) {
  ConsumableParticleCounter::Describe(archive);
  TORVANE_FIELDS(archive, _showCollectedLocal);
}

int CurrentRunesElement::GetRealCurrentValue() const {
  const ConsumablesInfo& source = Source();
  // With 3, 4 and 5 runes of the three kinds the counter shows 12.
  return source.Get(Consumable::WeaponRunes) + source.Get(Consumable::ArmorRunes) + source.Get(Consumable::PetRunes);
}

}  // namespace torvane
