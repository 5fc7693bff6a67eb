// The labels of the top panels that no particles fly into.

#include "engine/base/format.h"
#include "engine/locale/localization.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/progression/int_array_container.h"
#include "game/guild/network/social_network.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/loot/meta/energy_config.h"
#include "game/loot/meta/energy_manager.h"
#include "game/save/save_game.h"
#include "game/ui/counters/currency_element.h"

namespace torvane {

/// Shows one consumable of the save, and its maximum if it has one.
class ConsumableCounter : public CurrencyElement {
 protected:
  using ChangeEvent = Event<int> ConsumablesInfo::*;

  // The event must not be null, as Subscribe uses it without a check. The maximum is only printed;
  // it does not limit the amount.
  ConsumableCounter(Consumable consumable, ChangeEvent changed, std::optional<int> maximum = {})
      : _consumable(consumable), _changed(changed), _maximum(maximum) {}

 private:
  void Subscribe() override {
    ((*_consumables).*_changed).Subscribe(this, &ConsumableCounter::UpdateView);
    // The event reports later changes only, so the present amount is written here; otherwise the
    // label would keep its old text after being enabled again.
    UpdateView(_consumables->Get(_consumable));
  }

  void Unsubscribe() override { ((*_consumables).*_changed).UnsubscribeAll(this); }
  void UpdateView(int value) override {
    // An amount of 1 reads "1/2" with a maximum of 2, and "1" without one.
    SetText(_maximum ? Format("{0}/{1}", value, *_maximum) : std::to_string(value));
  }

  Consumable _consumable;
  ChangeEvent _changed;
  std::optional<int> _maximum;
};

// The maximum serves the label alone, which reads "0/1" or "1/1" for none or one ticket.
class CurrentChallengeTicketElement final : public ConsumableCounter {
 public:
  static constexpr int MaxChallengeTickets = 1;
  CurrentChallengeTicketElement()
      : ConsumableCounter(Consumable::ChallengeTicket, &ConsumablesInfo::OnChallengeTicketChanged,
                          MaxChallengeTickets) {}
};
TORVANE_TYPE(CurrentChallengeTicketElement);

class CurrentPortalTicketElement final : public ConsumableCounter {
 public:
  static constexpr int MaxPortalTickets = 2;
  CurrentPortalTicketElement()
      : ConsumableCounter(Consumable::PortalTicket, &ConsumablesInfo::OnPortalTicketChanged, MaxPortalTickets) {}
};
TORVANE_TYPE(CurrentPortalTicketElement);

// No maximum is passed, so the label is a bare number.
class CurrentInstantLootTokenElement final : public ConsumableCounter {
 public:
  CurrentInstantLootTokenElement()
      : ConsumableCounter(Consumable::InstantLootToken, &ConsumablesInfo::OnInstantLootTokenChanged) {}
};
TORVANE_TYPE(CurrentInstantLootTokenElement);

class CurrentTalentPointsElement final : public ConsumableCounter {
 public:
  CurrentTalentPointsElement() : ConsumableCounter(Consumable::TalentPoints, &ConsumablesInfo::OnTalentPointsChanged) {}
};
TORVANE_TYPE(CurrentTalentPointsElement);

/// The player's level, with a bar for the experience toward the next.
class CurrentLevelElement final : public CurrencyElement {
 public:
  void Describe(Archive& archive) override {
    CurrencyElement::Describe(archive);
    TORVANE_FIELDS(archive, _slider);
  }

 private:
  void Subscribe() override {
    // The level's text is translated, so a change of language has to rewrite it even though the
    // level stays the same.
    Localization::LanguageChanged().Subscribe(this, &CurrentLevelElement::Refresh);
    _saveGame->OnExpChanged.Subscribe(this, &CurrentLevelElement::Refresh);
    _saveGame->OnLevelChanged.Subscribe(this, &CurrentLevelElement::Refresh);
    // Fills the label and bar at once, since none of the three events need come soon after
    // enabling.
    Refresh();
  }

  void Unsubscribe() override {
    Localization::LanguageChanged().UnsubscribeAll(this);
    _saveGame->OnExpChanged.UnsubscribeAll(this);
    _saveGame->OnLevelChanged.UnsubscribeAll(this);
  }

  // Rebuilds label and bar together from the save, whichever event called it. Gaining a level
  // changes both the text and the bar's range, so neither is updated alone.
  void Refresh() {
    const int level = _saveGame->PlayerLevel();
    SetText(Helpers::TryGetTranslation("meta_level_short", LocalizationAliases::EquipmentGroup, {{"level", level}}));
    // The range is set before the value, so that the experience is placed on the current level's
    // scale and not the previous one's.
    _slider->SetMaxValue(static_cast<float>(GetMaxExpForLevel(level)));
    _slider->SetValue(_saveGame->Exp());
  }

  int GetMaxExpForLevel(int level) const {
    // The level itself is the index, starting from 0: in a table of 30 entries, level 29 reads the
    // last and level 30 gives -1 instead of reading past the end.
    return level < std::ssize(_metaProgression->Values) ? At(_metaProgression->Values, level) : -1;
  }

  Ref<Slider> _slider;
  // The name picks the table, since the type alone only says that it is a list of numbers.
  Inject<IntArrayContainer> _metaProgression{"MetaProgression"};
};
TORVANE_TYPE(CurrentLevelElement);

/// Holds a level's label and bar for whoever fills them.
class CurrentLevelProgressBar final : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _text, _slider);
  }

 private:
  Ref<Text> _text;
  Ref<Slider> _slider;
};
TORVANE_TYPE(CurrentLevelProgressBar);

/// A component that writes the label on its own object.
class LabelElement : public Component {
 protected:
  /// The game's own text, whose tags are read.
  void SetText(std::string text) { Show(std::move(text), true); }
  /// A text that a player wrote, shown as it was typed: its tags change nothing on anyone's screen.
  void SetTypedText(std::string text) { Show(std::move(text), false); }

 private:
  // Sets the mode on every write and before the text, because one label can change between the two
  // kinds: a guild's name is shown as typed, and the translated line that replaces it is read with
  // tags. A mode left from the previous write would treat the new text wrongly. The label is
  // looked up on each call, so this also works from OnInjected, before Start; the object must have
  // a Text.
  void Show(std::string text, bool rich) {
    const Ref<Text> label = GetComponent<Text>();
    label->SetRichText(rich);
    label->SetText(std::move(text));
  }
};

/// The name of the player's guild.
class CurrentClanElement final : public LabelElement {
 public:
  void OnInjected() override {
    // Subscribes once, at injection, and not on each enabling as the currency labels do, so the
    // name is also kept up to date while the component is disabled.
    _socialNetwork->GroupInfoUpdated().Subscribe(this, &CurrentClanElement::Refresh);
    Localization::LanguageChanged().Subscribe(this, &CurrentClanElement::Refresh);
    Refresh();
  }

 private:
  // Serves both events. A change of language matters only without a guild, when the text is a
  // translation; a guild's name is written again unchanged.
  void Refresh() {
    const std::optional<GroupInfo> group = _socialNetwork->CurrentGroup();
    if (group) return SetTypedText(group->Name);
    SetText(Helpers::TryGetTranslation("no_clan"));
  }

  Inject<ISocialNetwork> _socialNetwork;
};
TORVANE_TYPE(CurrentClanElement);

// Shows the player's display name, written as typed text so that tags in it are not read.
class CurrentPlayerNameElement final : public LabelElement {
 public:
  // Lets others write a name directly. It stays until the profile next reports a change, which
  // puts the profile's name back.
  void UpdatePlayerNameText(std::string name) { SetTypedText(std::move(name)); }

 private:
  void Start() override {
    // Without a profile the label keeps the text it has.
    if (!_userProfileInfo) return;
    // One function does both the first fill and the later updates. It captures only this, so the
    // subscription can outlive the local variable.
    const auto refresh = [this] { UpdatePlayerNameText(_userProfileInfo->DisplayName()); };
    _userProfileInfo->DisplayNameChanged().Subscribe(this, refresh);
    refresh();
  }

  Inject<IUserProfileInfo> _userProfileInfo;
};
TORVANE_TYPE(CurrentPlayerNameElement);

/// The time to the next point of energy; nothing while it is full.
class EnergyTimerElement final : public LabelElement {
 private:
  void Start() override {
    // Clears whatever the label held, so that nothing stale shows before the first tick.
    SetText("");
    if (_energyManager) _energyManager->OnTick.Subscribe(this, &EnergyTimerElement::UpdateView);
  }

  // Takes the finished text from the manager on each tick; no time is counted here.
  void UpdateView() { SetText(_energyManager->GetTimeLeftAsString()); }

  Inject<EnergyManager> _energyManager;
};
TORVANE_TYPE(EnergyTimerElement);

/// The energy that a chapter's run costs.
class ShowNormalModeCost final : public LabelElement {
 public:
  // Written once, at injection, so a cost changed in the configuration afterwards does not reach
  // the label.
  void OnInjected() override { SetText(std::to_string(_energyConfig->StoryModeCost)); }

 private:
  Inject<EnergyConfig> _energyConfig;
};
TORVANE_TYPE(ShowNormalModeCost);

/// The energy that a dungeon's run costs.
class ShowDungeonCost final : public LabelElement {
 public:
  // As with the chapter's cost, DungeonCost is asked once and its result stays on the label.
  void OnInjected() override { SetText(std::to_string(_energyConfig->DungeonCost())); }

 private:
  Inject<EnergyConfig> _energyConfig;
};
TORVANE_TYPE(ShowDungeonCost);

}  // namespace torvane
