/*
 * Declares the component that holds an offer's two name lists and the buttons that reroll it,
 * driven by the panel that owns the cards. For each offer the calls go ReInit, GenerateEffects,
 * InitReroll if IsValidReroll allows it, then SelectAbility. Cards are known to both sides by
 * their index in ChosenEffects, so the panel must redraw when that list changes, which is what the
 * update callback is for.
 */
#pragma once

#include "engine/base/ordered_map.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/ui/run/abilities/choose_ability_data.h"
#include "game/ui/run/abilities/passive_reroll_method.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

namespace torvane {

class AbilitiesPoolManager;
class ActionsCostConfig;
class BetterButton;
class EffectsBook;
class HardModeManager;
class IAds;
class IAnalytics;
class INakamaSessionManager;
class ISaveGameManager;
class IShopService;
class LocalDataBase;
class NoAdsService;
class PlayerProgressManager;
class SaveGame;
class ScreenManager;

/// Draws, rerolls and applies an offer of abilities. The offer is in the run's file from its draw until a card is
/// taken, so restarting the game brings the same cards back.
class ChooseAbilityImpl : public Component {
 public:
  using Names = std::vector<std::string>;

  /// No names, or an empty one among them.
  static bool IsErrorSequence(const Names& names);

  void Describe(Archive& archive) override;
  // updateButtons runs once a reroll has replaced ChosenEffects; onRerrolButtonClick runs as an
  // attempt starts, before it is known to succeed.
  void ReInit(Shared<ChooseAbilityData> data, Action<> onChoose, Action<> updateButtons, Action<> onRerrolButtonClick);
  void GenerateEffects();
  bool IsValidReroll() const;
  void InitReroll();
  // May be called several times for one offer, and runs onChoose each time.
  void SelectAbility(int index);

  Names ChosenEffects;
  /// Empty when there is no reroll.
  Names RerollEffects;

 private:
  void GetRandomEffects(int count, const std::string& chestName);
  std::string GetChestName(const std::string& chestName) const;
  void SaveOffer(std::optional<Names> offer, std::optional<Names> reroll);
  Ref<BaseEffect> FindEffect(const std::string& name) const;
  void LogChoice(const std::string& name) const;

  void InitVideoButton();
  void InitGemsButton();
  bool HasEnoughGems() const;
  void UpdateGemsText();
  void OfferMissingGems();
  void ProcessRerollForGems();
  Task<> ViewVideo(bool isRewardVideoAvailable);
  void Reroll(PassiveRerollMethod method);
  void HideRerollButtons();

  Ref<BetterButton> _adsRerollButton;
  Ref<BetterButton> _gemsRerollButton;
  Shared<ActionsCostConfig> _hardRerollCost;
  Ref<Text> _hardRerollText;
  Ref<Text> _adsRerollButtonText;
  Shared<Sprite> _noAdsDisabledButtonSprite;

  Inject<EffectsBook> _effectsBook;
  Inject<AbilitiesPoolManager> _abilitiesPoolManager;
  Inject<LocalDataBase> _localDataBase;
  Inject<PlayerProgressManager> _playerProgressManager;
  Inject<SaveGame> _saveGame;
  Inject<ISaveGameManager> _saveGameManager;
  Inject<ScreenManager> _screenManager;
  Inject<IShopService> _shopService;
  Inject<IAds> _ads;
  Inject<IAnalytics> _analytics;
  Inject<INakamaSessionManager> _nakamaSessionManager;
  Inject<NoAdsService> _noAdsService;
  Inject<HardModeManager> _hardModeManager;

  // Shared with the screen, which reads Outcome from it.
  Shared<ChooseAbilityData> _chooseAbilityData;
  Action<> _onChooseAbility;
  Action<> _updateButtons;
  Action<> _onRerrolButtonClick;
  // Snapshot from ReInit, logged beside the counts after the choice.
  OrderedMap<std::string, int> _abilityTokensBeforeChoose;
  // Stays None until a reroll; ViewVideo also reads it, to give up the video if gems were spent
  // during its wait.
  PassiveRerollMethod _rerollMethod = PassiveRerollMethod::None;
};

}  // namespace torvane
