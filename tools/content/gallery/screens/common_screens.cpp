// The dialogs, loading screens, settings and tooltips that the whole game shares.

#include "content/gallery/screen_samples.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/yaml.h"
#include "engine/ui/rect_transform.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/ui/dialogs/agreement_dialog_data.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/profile/choose_display_name_screen_data.h"
#include "game/ui/tooltips/loot_tooltip_data.h"
#include "game/ui/tooltips/tooltip_helper.h"

namespace torvane {
namespace {

namespace names = ScreensNames;

// Makes a sample of a screen that needs no data. A sample is a bare function pointer and can
// capture nothing, so the screen's name comes in as a template argument, and each name gives a
// function of its own. The name must therefore be a constant with static storage, not a string
// made at run time. For the same reason the lambdas below capture nothing and take what they need
// from their two parameters.
template <const char* Name>
void Plain(ScreenManager& screens, Container&) {
  screens.ShowScreen(Name);
}

/// Something for a tooltip to point at.
Ref<SceneObject> Target(Vector2 position) {
  // Doubled braces are how fmt writes a single one; only the two plain pairs in pos take values.
  // Target({300, -300}) thus gives a tile whose pos holds 300 and -300.
  const std::string screen = fmt::format(
      "{{extends: ui/kit/screen, children: [{{name: target, use: ui/kit/tile, icon: gem-stone, size: 160, pos: [{}, "
      "{}]}}]}}",
      position.x, position.y);
  // The whole screen is put in the scene, but the caller gets only the tile inside it. The Find
  // depends on the name "target" in the text above.
  return Instantiate(Prefabs::Build(YamlNode::Parse(screen)))->GetTransform()->Find("target")->GetSceneObject();
}

// Sample names have to be unique: AddScreenSample keeps the first of two equal names and ignores
// the second. The pages run in the order of their names, not in the order written here.
TORVANE_SCREEN_SAMPLE("Agreement", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(
      names::AgreementDialog,
      New<AgreementDialogData>("Leave this run? You keep the gold that you have found so far.", "Leave", Action<>()));
});
// As the launch after a run left half-way asks it.
TORVANE_SCREEN_SAMPLE("AdvancedAgreement", [](ScreenManager& screens, Container&) {
  using Helpers::TryGetTranslation;
  // The answers are looked up in the skills group, while the title and the question are looked up
  // without naming a group.
  screens.ShowScreen(
      names::AdvancedAgreementDialogScreen,
      New<AdvancedAgreementDialogData>(TryGetTranslation("back_to_session_title"), TryGetTranslation("back_to_session"),
                                       TryGetTranslation("Yes", LocalizationAliases::SkillsGroup),
                                       TryGetTranslation("No", LocalizationAliases::SkillsGroup)));
});
TORVANE_SCREEN_SAMPLE("FastMessage", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(names::FastModalMessageScreen, New<FastModalMessageScreenData>("Not enough gold", 2.0f));
});
TORVANE_SCREEN_SAMPLE("Loading", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(names::LoadingScreen, New<LoadingScreenData>("Loading resources", 0.62f));
});
TORVANE_SCREEN_SAMPLE("ConnectionError", [](ScreenManager& screens, Container& services) {
  // The name is set before the screen is shown, so that it is in place when the screen is built.
  services.Resolve<IUserProfileInfoStorage>()->SetUsername("QxRtLmVbKe");
  screens.ShowScreen(names::ConnectionErrorScreen, New<ConnectionErrorScreenData>(Action<>()));
});
TORVANE_SCREEN_SAMPLE("Maintenance", [](ScreenManager& screens, Container&) {
  // This is the same screen as in ConnectionError; only the data differ, with a second action and
  // the two flags.
  screens.ShowScreen(names::ConnectionErrorScreen, New<ConnectionErrorScreenData>(Action<>(), Action<>(), true, false));
});
TORVANE_SCREEN_SAMPLE("StorageError", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(names::StorageSpaceErrorScreen, New<StorageSpaceErrorScreenData>(Action<>(), 150));
});
TORVANE_SCREEN_SAMPLE("TimeError", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(names::TimeSyncErrorScreen,
                     New<TimeSyncErrorScreenData>(Action<>(), Action<>(), TimeSynchronizationPeriod::Short));
});
TORVANE_SCREEN_SAMPLE("Welcome", [](ScreenManager& screens, Container&) {
  // The row is written out here and handed to ShowScreen, pairing the screen's name with the
  // prefab to load for it. The data argument stays null, since this screen is given none.
  const ScreenInfo row{names::WelcomeScreen, AssetReferenceGameObject("ui/dialogs/welcome")};
  screens.ShowScreen(row.Name, nullptr, row);
});
TORVANE_SCREEN_SAMPLE("NameFirst", [](ScreenManager& screens, Container&) {
  // False here, where NameFree and NamePaid pass true.
  screens.ShowScreen(names::ChooseDisplayName, New<ChooseDisplayNameScreenData>(Action<>(), false));
});
TORVANE_SCREEN_SAMPLE("NameFree", [](ScreenManager& screens, Container& services) {
  // The count is written into the profile's own metadata before the screen opens. NameFree and
  // NamePaid show the same screen with the same data, so this number, 1 here and 3 there, is what
  // tells the pages apart. Each sets its own, and neither relies on the other having run.
  services.Resolve<IUserProfileInfo>()->GetUserMetadata().DisplayNameChangeCount = 1;
  screens.ShowScreen(names::ChooseDisplayName, New<ChooseDisplayNameScreenData>(Action<>(), true));
});
TORVANE_SCREEN_SAMPLE("NamePaid", [](ScreenManager& screens, Container& services) {
  services.Resolve<IUserProfileInfo>()->GetUserMetadata().DisplayNameChangeCount = 3;
  screens.ShowScreen(names::ChooseDisplayName, New<ChooseDisplayNameScreenData>(Action<>(), true));
});
TORVANE_SCREEN_SAMPLE("NameChange", Plain<names::ChangeDisplayNameScreen>);
TORVANE_SCREEN_SAMPLE("PleaseWait", Plain<names::AsyncOp>);
TORVANE_SCREEN_SAMPLE("UpdateRequired", Plain<names::CheckForUpdatesScreen>);
TORVANE_SCREEN_SAMPLE("GraphicsNotice", Plain<names::UserNotifyAboutAdaptiveGraphicsScreen>);
TORVANE_SCREEN_SAMPLE("Locked", Plain<names::YoomoneyNewsScreen>);
// What opens is decided by the template argument, not by the sample's name, which only labels the
// page: OutOfEnergy shows DailyOffersScreen.
TORVANE_SCREEN_SAMPLE("OutOfEnergy", Plain<names::DailyOffersScreen>);
TORVANE_SCREEN_SAMPLE("Settings", Plain<names::SettingsScreen>);
TORVANE_SCREEN_SAMPLE("SettingsSmall", Plain<names::SettingsScreenSmall>);
TORVANE_SCREEN_SAMPLE("Languages", Plain<names::LanguageSelectScreen>);
TORVANE_SCREEN_SAMPLE("Tooltip", [](ScreenManager&, Container& services) {
  // Tooltips go through the helper instead of the screen manager. The target is made as an
  // argument of the call, so it is already in the scene when the tooltip looks for its place.
  services.Resolve<TooltipHelper>()->ShowConsumableTooltip(Target({400, 700}), "Gems");
});
// The longest words of a tooltip that a reward's tap shows.
TORVANE_SCREEN_SAMPLE("TooltipBlueprint", [](ScreenManager&, Container& services) {
  services.Resolve<TooltipHelper>()->ShowConsumableTooltip(Target({300, -300}), "BlueprintDefenseUncommon");
});
// The points that a chapter's last reward grants, tapped among the other rewards.
TORVANE_SCREEN_SAMPLE("TooltipTalentPoints", [](ScreenManager&, Container& services) {
  services.Resolve<TooltipHelper>()->ShowConsumableTooltip(Target({-300, 300}), "TalentPoints");
});
TORVANE_SCREEN_SAMPLE("TooltipButtons", [](ScreenManager&, Container& services) {
  // The round brackets make a list of one empty action, as long as the list of labels with its
  // single "Sell". A second label would need a second action.
  const auto offer = New<TooltipWithButtonsData>(std::vector<Action<>>(1), std::vector<std::string>{"Sell"}, true);
  services.Resolve<TooltipHelper>()->ShowToolTipNotTranslate(Target({-380, -400}), "Sell this item for 120 gold?",
                                                             names::Tooltip, TooltipType::RedButton, offer);
});
TORVANE_SCREEN_SAMPLE("TooltipOdds", [](ScreenManager&, Container& services) {
  // The last numbers are shares of a hundred: 70 + 27.5 + 2.5 = 100. Keep that sum when changing a
  // row.
  const auto odds = New<SellItemTooltipData>(
      std::vector<LootWithProbability>{{"OreRare", 2, 70}, {"OreRare", 5, 27.5f}, {"OreRare", 10, 2.5f}});
  services.Resolve<TooltipHelper>()->ShowToolTipNotTranslate(Target({0, -200}), "You may get", names::Tooltip,
                                                             TooltipType::SellItem, odds);
});

}  // namespace
}  // namespace torvane
