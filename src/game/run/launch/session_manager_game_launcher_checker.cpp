/*
 * Decides whether a run may start, takes its price and can give that price back. Both CanStart
 * methods build a cost from the wallet and pass it to TryPay, which shows an offer or a dialog on
 * refusal and spends on success. The cost paid is kept in _lastPaid, which RefundLastStart uses
 * when the launcher fails to prepare the run. Each cost carries its own verdict, so it should be
 * built just before it is paid.
 */
#include "game/run/launch/session_manager_game_launcher_checker.h"

#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/inventory/inventory_manager.h"
#include "game/loot/meta/energy_config.h"
#include "game/modes/rotational_mode_config.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/save_game.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/map/map_select_chapter_screen.h"
#include "game/ui/map/session_without_keys_dialog_data.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_data.h"
#include "game/ui/shop/daily_offers_screen_data.h"

namespace torvane {

namespace {

using Checker = SessionManagerGameLauncherChecker;

// How long the message of what a start lacks stands over the offer of more, and how dark the shade under it is.
constexpr float kEnergyLackSeconds = 3.0f;
constexpr float kEnergyLackShade = 0.65f;
constexpr float kPortalTicketLackSeconds = 1.3f;
constexpr float kPortalTicketLackShade = 0.4f;

// Maps a resource type to the name under which the wallet stores it, so the code that checks,
// spends and refunds can treat all three alike.
std::string_view ConsumableOf(Checker::StartResourceType resourceType) {
  switch (resourceType) {
    case Checker::StartResourceType::Energy:
      return ConsumableNames::Energy;
    case Checker::StartResourceType::ChallengeTicket:
      return ConsumableNames::ChallengeTicket;
    case Checker::StartResourceType::PortalTicket:
      return ConsumableNames::PortalTicket;
  }
  return {};
}

Checker::StartGameResourceCost Cost(std::string_view modeType, Checker::StartResourceType resourceType, int count,
                                    const ConsumablesInfo& wallet) {
  // A balance equal to the price is enough: with a price of 5, a wallet of 5 may start and one of
  // 4 may not.
  return {std::string(modeType), resourceType, count, wallet.GetConsumable(ConsumableOf(resourceType)) >= count};
}

}  // namespace

// Turns the price into a bundle that holds only this resource, the form in which the purchase
// event takes it.
Shared<ConsumablesInfo> Checker::StartGameResourceCost::ToConsumable() const {
  const auto consumables = New<ConsumablesInfo>();
  consumables->SetConsumable(ConsumableOf(ResourceType), ResourceCount);
  return consumables;
}

// Charges the player when it answers true, so call it once for each start.
bool Checker::CanStartNormalGame(GameModeState gameModeState) {
  return TryPay(GetStartNormalGameCost(gameModeState), gameModeState);
}

bool Checker::CanStartRotationalMode(const Ref<RotationalModeConfig>& modeConfig) {
  return TryPay(GetStartRotationalModeCost(modeConfig->ModeType), GameModeState::Rotational);
}

Checker::StartGameResourceCost Checker::GetStartNormalGameCost(GameModeState gameModeState) const {
  return Cost(EnumName(gameModeState), StartResourceType::Energy, _energyConfig->StoryModeCost,
              *_saveGame->Consumables);
}

// Prices a mode by its type without spending anything, so it can also be called just to learn the
// price.
Checker::StartGameResourceCost Checker::GetStartRotationalModeCost(RotationalModeType modeType) const {
  const ConsumablesInfo& wallet = *_saveGame->Consumables;
  const std::string name(EnumName(modeType));
  switch (modeType) {
    case RotationalModeType::GoldRush:
    case RotationalModeType::Dungeon:
      // A single ticket is preferred to energy. With 2 tickets the price is 1 ticket; with none it
      // is the mode's energy cost, even if the wallet cannot cover it.
      if (wallet.ChallengeTicket() > 0) return Cost(name, StartResourceType::ChallengeTicket, 1, wallet);
      return Cost(name, StartResourceType::Energy, _energyConfig->GetRotationalModeCost(modeType), wallet);
    case RotationalModeType::Portal:
      return Cost(name, StartResourceType::PortalTicket, 1, wallet);
    default:
      // BossLair may start with no price named here, while the remaining types are refused.
      return {.ModeType = name, .CanStartGame = modeType == RotationalModeType::BossLair};
  }
}

// Lack of the resource is reported before a full inventory. Both checks precede the spending, so a
// refused start costs nothing.
bool Checker::TryPay(const StartGameResourceCost& cost, GameModeState gameModeState) {
  if (!cost.CanStartGame) {
    ShowNotEnoughResourcesForStartScreen(cost.ResourceType, gameModeState, RotationalModeType::None);
    return false;
  }
  if (_inventoryManager->InventoryIsFull()) {
    ShowInventoryIsFull();
    return false;
  }
  SpendResourceAndSendToAnalytics(cost);
  return true;
}

void Checker::SpendResourceAndSendToAnalytics(const StartGameResourceCost& cost) {
  // Recorded even when the start is free. Otherwise a refund after a failed free start would pay
  // back an earlier start that did take place.
  _lastPaid = cost;
  if (cost.ResourceCount < 1) return;
  // The price goes in with its sign turned: 12 energy and a price of 5 leave 7, and a refund
  // brings back 12.
  AddResource(cost.ResourceType, -cost.ResourceCount);
  _analytics->LogInAppPurchase(cost.ModeType, EventConstants::PURCHASE_TYPE_ID::BATTLE_START, 1,
                               EventsHelper::CreateConsumablesParameters(cost.ToConsumable()));
}

void Checker::RefundLastStart() {
  // The exchange sets the recorded count to 0 as it reads it, so a second call adds nothing.
  if (_lastPaid.ResourceCount > 0) AddResource(_lastPaid.ResourceType, std::exchange(_lastPaid.ResourceCount, 0));
}

void Checker::AddResource(StartResourceType resourceType, int count) {
  const std::string_view name = ConsumableOf(resourceType);
  _saveGame->Consumables->SetConsumable(name, _saveGame->Consumables->GetConsumable(name) + count);
}

// A lack of challenge tickets needs no screen, because that price is chosen only when the wallet
// holds at least one.
void Checker::ShowNotEnoughResourcesForStartScreen(StartResourceType resourceType, GameModeState gameModeState,
                                                   RotationalModeType modeType) {
  if (resourceType == StartResourceType::Energy) ShowNotEnoughEnergyScreen(gameModeState, modeType);
  if (resourceType == StartResourceType::PortalTicket) ShowNotEnoughPortalTicketScreen(gameModeState, modeType);
}

void Checker::ShowNotEnoughEnergyScreen(GameModeState gameModeState, RotationalModeType modeType) {
  _analytics->LogNotEnoughEnergy(gameModeState, modeType, _saveGame->Consumables->Energy());
  // The offer opens first and the message after it, so that the message stands on top.
  _screenManager->ShowScreen(ScreensNames::DailyOffersScreen, New<DailyOffersScreenData>(true));
  ShowLackOf(ConsumableNames::Energy, kEnergyLackSeconds, kEnergyLackShade);
}

void Checker::ShowNotEnoughPortalTicketScreen(GameModeState gameModeState, RotationalModeType modeType) {
  _analytics->LogNotEnoughPortalTickets(gameModeState, modeType);
  _screenManager->ShowScreen(ScreensNames::BuyPortalTicketScreen, New<EmptyScreenData>());
  ShowLackOf(ConsumableNames::PortalTicket, kPortalTicketLackSeconds, kPortalTicketLackShade);
}

// The dimming value becomes the alpha of a black shade, so a larger one hides more of the screen
// below.
void Checker::ShowLackOf(std::string_view term, float animationTime, float dimming) {
  const std::string text = Format("<color={0}>{1}</color>", GameConstants::DowngradeColorHex,
                                  Helpers::TryGetTranslation(term, LocalizationAliases::LackOfResources));
  _screenManager->ShowScreen(ScreensNames::FastModalMessageScreen,
                             New<FastModalMessageScreenData>(text, animationTime, true, Color{0, 0, 0, dimming}));
}

// Reuses the dialog for starting without keys, with its own texts and a flag that tells it which
// case it shows. One button leads to the inventory and the other to the purchase of slots.
void Checker::ShowInventoryIsFull() {
  using Helpers::TryGetTranslation;
  const Action<> toInventory(this, [this] { GoToInventory().Forget(); });
  const Action<> buySlots(this, [this] {
    // The dialog is closed first so that it does not remain open beneath the purchase screen.
    _screenManager->CloseScreen(ScreensNames::StartSessionWithoutKeysDialogScreen);
    _screenManager->ShowScreen(ScreensNames::BuyInventorySlotsScreen);
  });
  const auto dialog =
      New<SessionWithoutKeysDialogData>(TryGetTranslation("warning_start_session", LocalizationAliases::LootboxesGroup),
                                        TryGetTranslation("to_inventory", LocalizationAliases::LootboxesGroup),
                                        TryGetTranslation("buy_inventory_slots_button"), toInventory, buySlots);
  dialog->Title = TryGetTranslation("inventory_is_full", LocalizationAliases::LootboxesGroup);
  dialog->IsInventoryIsFullDialog = true;
  _screenManager->ShowScreen(ScreensNames::StartSessionWithoutKeysDialogScreen, dialog);
}

// Clears the way from wherever the start was tried back to the menu, then opens the inventory
// there.
Task<> Checker::GoToInventory() {
  for (const char* screen : {ScreensNames::StartSessionWithoutKeysDialogScreen, ScreensNames::BossLairModeStartScreen,
                             ScreensNames::PortalsScreen, ScreensNames::NotEnoughResourcesScreen,
                             ScreensNames::NotEnoughResourcesExtendedScreen}) {
    // Which of these screens are open depends on where the player came from, so each is checked
    // before it is closed.
    if (_screenManager->IsScreenLoaded(screen)) _screenManager->CloseScreen(screen);
  }
  if (const auto map = _screenManager->GetLoadedScreen<MapSelectChapterScreen>(ScreensNames::MapSelectChapterScreen)) {
    map->PlayMapToMenuTransition();
    // The map is tested on every check because it may go away during the transition; the wait then
    // ends instead of calling into it.
    co_await WaitWhile([&] { return map && map->IsPlayingMenuToMapTransition(); });
  }
  co_await WaitForEndOfFrame();
  // The result is used unchecked, so the menu screen must be loaded by now.
  _screenManager->GetLoadedScreen(ScreensNames::Menu)->SetData(New<MenuScreenData>(MenuScreen::InventoryScreenId));
}

}  // namespace torvane
