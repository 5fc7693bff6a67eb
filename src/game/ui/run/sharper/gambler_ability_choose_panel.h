#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/ui/run/sharper/sharper_config.h"
#include "game/ui/run/sharper/sharper_dealer.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace torvane {

class AbilitiesPoolManager;
class ChooseAbilityButtonComponents;
class GamblerCardSlot;
class IAds;
class IAnalytics;
class ISoundManager;
class SaveGame;
class ScreenManager;
class SharperButtonsPanel;
class SharperDealer;
class StringSpriteRefPairContainer;
class TooltipHelper;

/// The sharper's table: six cards are shown, shuffled face down, and one is tapped. The prize is settled beforehand,
/// and slipped under the player's finger. All of it runs in real time, since the game is paused meanwhile.
class GamblerAbilityChoosePanel : public Component {
 public:
  static constexpr char PLAY_AGAIN_STRING[] = "play_again";
  static constexpr char PLAY_STRING[] = "play_question";
  static constexpr char GOODINI_NAME[] = "goblin_name1";
  static constexpr char BADDINI_NAME[] = "goblin_name2";

  void Describe(Archive& archive) override;
  /// A game without a prize ends as if declined.
  void Choose(Shared<GamblerScreenData> game, Action<> meetWithGamblerFinishedCallback);
  void StopHelp();

 private:
  using Card = Ref<ChooseAbilityButtonComponents>;
  enum class PanelState { Pending, Shuffle, Play, Picked };

  void Awake() override;
  void InitButtons();
  void DealCards();
  void InitCards(const SharperDealer::Deal& deal);
  void AskToPlay();
  void StartHelp(std::vector<Ref<SceneObject>> glows);
  void SetQuestion(const char* key);

  void PlayGamble();
  void PlayAdsGamble();
  void PlayGambleForCurrency();
  void PayForTheRound();
  void ReturnNullAndClose();
  Task<> Shuffle();
  Vector3 MiddleOfCards() const;

  void CardClickAction(const Card& card);
  Ref<GamblerCardSlot> SlotOf(const Card& card) const;
  Task<> SelectCardInSlot(Ref<GamblerCardSlot> slot);
  void SetSelectedCardText(const SharperCard& card);
  void ShowCardTooltip(const Card& card);
  SharperCardsData ResultWith(SharperCard card) const;

  /// To play; for a video; to play or decline; for gems.
  std::vector<Ref<SharperButtonsPanel>> _buttonPanels;
  std::vector<Ref<GamblerCardSlot>> _slots;
  Ref<SharperDealer> _dealer;
  Ref<CanvasGroup> _cardsCanvasGroup;
  Ref<Text> _question;
  Ref<Text> _sharperName;
  Ref<Text> _cardTitle;
  Ref<Text> _cardDescription;
  float _shuffleDuration = 0.05f;
  float _questionScaleOnDuration = 0.2f;
  float _cardFlipDuration = 0.5f;
  float _moveCardToCenterDuration = 0.5f;

  Inject<StringSpriteRefPairContainer> _icons{"AbilityIcons"};
  Inject<ISoundManager> _soundManager;
  Inject<TooltipHelper> _tooltipHelper;
  Inject<IAds> _ads;
  Inject<IAnalytics> _analytics;
  Inject<AbilitiesPoolManager> _abilitiesPoolManager;
  Inject<SaveGame> _saveGame;
  Inject<ScreenManager> _screenManager;

  /// By id; they change slots.
  std::vector<Card> _cards;
  Shared<GamblerScreenData> _game;
  Action<> _meetWithGamblerFinishedCallback;
  Ref<SharperButtonsPanel> _currentButtonsPanel;
  Tween _letsPlaySequence;
  Tween _shuffleSequence;
  Tween _helpSequence;
  std::vector<Ref<SceneObject>> _helpGlows;
  Vector3 _middle;
  PanelState _panelState = PanelState::Pending;
  int _prepickedCardId = 0;
  bool _isRoundPaidInGems = false;
};

}  // namespace torvane
