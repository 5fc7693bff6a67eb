// The screens on which the player chooses a display name, and pays for changing it.

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/scope_guard.h"
#include "engine/base/strings.h"
#include "engine/locale/word_filter.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/guild/profile/display_name_rules.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/server/nakama_session_manager.h"
#include "game/shop/currency_glyphs.h"
#include "game/shop/shop_service.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/profile/choose_display_name_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/double_tap.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/modal_screen_base.h"
#include "game/ui/shop/shop_lot_purchase_screen_data.h"

namespace torvane {
namespace {

constexpr int ChangeNameGemsPrice = 100;
/// The first choice counts as one change.
constexpr int kLastFreeChangeCount = 1;
/// A price that cannot be paid, and a name that cannot be saved, unless the prefab gives its own colour.
constexpr Color kRefusedRed{1, 0.357f, 0.357f, 1};

/// What both screens share: the price of a change, and the paying of it.
template <class Base>
class NameChangeScreen : public Base {
 public:
  void Describe(Archive& archive) override {
    Base::Describe(archive);
    TORVANE_FIELDS(archive, _priceText, _freeChangeTextGo, _notEnoughColor, _normalColor);
  }

 protected:
  virtual void UpdatePrice() {
    const bool isFree = _userProfileInfo->GetUserMetadata().DisplayNameChangeCount <= kLastFreeChangeCount;
    _priceValue->SetGems(isFree ? 0 : ChangeNameGemsPrice);
    _freeChangeTextGo->SetActive(isFree);
    _priceText->SetText(isFree
                            ? Helpers::TryGetTranslation("free", LocalizationAliases::ShopGroup)
                            : Format("{0} {1}", ChangeNameGemsPrice, CurrencyGlyphs::GetByName(CurrencyGlyph::Gems)));
    _priceText->color = CanPay() ? _normalColor : _notEnoughColor;
  }

  bool IsFree() const { return _priceValue->Gems() <= 0; }
  bool CanPay() const { return IsFree() || _saveGame->Consumables->IsEnoughFor(*_priceValue); }

  /// The server already counts the change, so the gems are written at once: a game killed before its next save would
  /// come back with them. A disk that refuses the write leaves the next save to store them.
  void PurchaseNameChange() {
    if (IsFree()) return;
    _saveGame->Consumables->Remove(*_priceValue);
    Guarded([this] { _saveGameManager->Save(); }, "Saving the name change's price");
    _analytics->LogInAppPurchase("NAME_CHANGE", EventConstants::PURCHASE_TYPE_ID::NAME_CHANGE, 1,
                                 EventsHelper::CreateConsumablesParameters(_priceValue));
  }

  /// Offers the gems that are lacking, if the shop has such a lot.
  void ShowFastPurchaseScreen(Action<> retry) {
    const std::optional<ShopLotInBlock> offer =
        _shopService->TryGetShopBlockAndLotForNotEnoughGems(ChangeNameGemsPrice);
    if (!offer) return;
    const ShopLotPurchaseScreenData::Outcome onSuccess(this, [this, retry] {
      Screens().CloseScreen(ScreensNames::FastPurchaseScreen);
      UpdatePrice();
      retry();
    });
    Screens().ShowScreen(ScreensNames::FastPurchaseScreen,
                         New<ShopLotPurchaseScreenData>(offer->block, offer->lot, onSuccess));
  }

  void ShowConnectionError(Action<> retry) {
    Screens().ShowScreen(ScreensNames::ConnectionErrorScreen, New<ConnectionErrorScreenData>(retry));
  }

  /// Whether the session is alive and the change can be paid for; if not, shows why, with `retry` to try again.
  Task<bool> ReadyToPay(Action<> retry) {
    if (!co_await _nakamaSessionManager->RefreshSessionAsyncIfExpired()) {
      ShowConnectionError(retry);
      co_return false;
    }
    if (CanPay()) co_return true;
    ShowFastPurchaseScreen(retry);
    co_return false;
  }

  /// Holds the wait screen up, and further presses off, for as long as the result lives.
  [[nodiscard]] auto BeginAsyncOp() {
    _isAsyncOpInProgress = true;
    Screens().ShowScreen(ScreensNames::AsyncOp);
    return ScopeGuard([this] {
      _isAsyncOpInProgress = false;
      if (this->_screenManager) Screens().CloseScreen(ScreensNames::AsyncOp);
    });
  }

  ScreenManager& Screens() const { return *this->_screenManager; }

  Ref<Text> _priceText;
  Ref<SceneObject> _freeChangeTextGo;
  Shared<ConsumablesInfo> _priceValue = New<ConsumablesInfo>();
  bool _isAsyncOpInProgress = false;
  Inject<IUserProfileInfo> _userProfileInfo;

 private:
  Inject<INakamaSessionManager> _nakamaSessionManager;
  Color _notEnoughColor = kRefusedRed;
  Color _normalColor = Color::White;
  Inject<SaveGame> _saveGame;
  Inject<ISaveGameManager> _saveGameManager;
  Inject<IShopService> _shopService;
  Inject<IAnalytics> _analytics;
};

/// Cleans and checks a name as it is typed, and sets it on the server. Gems are taken only once the server has it.
class ChooseDisplayNameScreen : public NameChangeScreen<ScreenBase> {
 public:
  void Describe(Archive& archive) override {
    NameChangeScreen::Describe(archive);
    TORVANE_FIELDS(archive, _nameInputField, _errorText, _messageText, _applyButton, _closeButton, _backgroundButton);
    TORVANE_OPTIONAL_FIELDS(archive, _errorColor, _hintColor);
  }

  void SetData(Shared<IScreenData> screenData) override {
    const Shared<ChooseDisplayNameScreenData> data = screenData.As<ChooseDisplayNameScreenData>();
    if (!data) return;
    _onDisplayNameChosen = data->OnDisplayNameChosen;
    _isChangingName = data->IsChangingName;
    _initialName = _userProfileInfo->DisplayName();
    OnNameValueChanged(_initialName);
    _messageText->SetText(Helpers::TryGetTranslation(WelcomeTerm));
    _closeButton->GetSceneObject()->SetActive(_isChangingName);
    _backgroundButton->SetEnabled(_isChangingName);
    UpdatePrice();
  }

 private:
  static constexpr char WelcomeTerm[] = "client_server/choose_display_name_welcome_text";
  static constexpr char ChangeDisplayNameForGemsTerm[] = "client_server/change_display_name_for_gems_text";
  static constexpr char ErrorIncorrectNameTerm[] = "client_server/incorrect_name";
  static constexpr char ErrorLongNameTerm[] = "client_server/incorrect_name_long";
  static constexpr char ErrorShortNameTerm[] = "client_server/incorrect_name_short";
  static constexpr char ErrorEqualNameTerm[] = "client_server/incorrect_name_same";

  static constexpr char WhiteSpaceChars[] = " \n";

  enum class ErrorInputName { NoError, EqualPrevious, Short, Long, Incorrect };
  /// The term that each error shows, in the order of the errors.
  static constexpr std::string_view TranslationForErrors[] = {"", ErrorEqualNameTerm, ErrorShortNameTerm,
                                                              ErrorLongNameTerm, ErrorIncorrectNameTerm};

  /// The name the dialog opens on for a change is not wrong, only not new yet: that line reads as a hint, not in the
  /// red of a name that cannot be saved.
  void ShowError(ErrorInputName error) {
    _errorText->SetText(Helpers::TryGetTranslation(TranslationForErrors[static_cast<int>(error)]));
    _errorText->color = error == ErrorInputName::EqualPrevious ? _hintColor : _errorColor;
  }

  static char32_t NameValidate(char32_t character) {
    const bool isAllowed = (character < 0x80 && IsAsciiLetterOrDigit(static_cast<char>(character))) ||
                           std::u32string_view(U"-._ ").find(character) != std::u32string_view::npos;
    return isAllowed ? character : 0;
  }

  void Start() override {
    _applyButton->OnClick.Subscribe(this, &ChooseDisplayNameScreen::OnApplyButtonClick);
    _closeButton->OnClick.Subscribe(this, &ChooseDisplayNameScreen::CloseTakingTheSecondTap);
    _backgroundButton->OnClick.Subscribe(this, &ChooseDisplayNameScreen::OnBackgroundClick);
    _nameInputField->OnValueChanged.Subscribe(this, &ChooseDisplayNameScreen::OnNameValueChanged);
    _nameInputField->OnEndEdit.Subscribe(this, &ChooseDisplayNameScreen::OnNameValueChanged);
    _nameInputField->onValidateInput = [](const std::string&, int, char32_t character) {
      return NameValidate(character);
    };
    // The field stops where the check would call the name too long, so that everything it lets in may be saved.
    _nameInputField->characterLimit = _nameValidatorSettings->MaxCharCount;
  }

  void OnNameValueChanged(const std::string& inputName) {
    const std::string cleaned = _nameValidatorSettings->BwfManagerPrefab->ReplaceBadWords(inputName);
    const std::string name = Trim(cleaned, WhiteSpaceChars);
    const ErrorInputName error = GetErrorForName(name);
    _applyButton->SetInteractable(error == ErrorInputName::NoError);
    // The space after a word stays while the player types the next one, and goes when he leaves the field.
    const std::string shown = _nameInputField->IsFocused() ? TrimStart(cleaned, WhiteSpaceChars) : name;
    if (shown != _nameInputField->GetText()) ShowCleanedName(shown, Utf8Length(cleaned) - Utf8Length(shown));
    ShowError(error);
  }

  /// The filter masks letter for letter, so while the player types, only the spaces dropped from the front move the
  /// caret: it stays between the characters it stood between.
  void ShowCleanedName(const std::string& shown, int droppedInFront) {
    const int caret = _nameInputField->CaretPosition();
    _nameInputField->SetTextWithoutNotify(shown);
    if (_nameInputField->IsFocused()) _nameInputField->SetCaretPosition(caret - droppedInFront);
  }

  ErrorInputName GetErrorForName(const std::string& name) const {
    if (Utf8Length(name) <= _nameValidatorSettings->MinCharCount) return ErrorInputName::Short;
    if (Utf8Length(name) > _nameValidatorSettings->MaxCharCount) return ErrorInputName::Long;
    return _isChangingName && name == _initialName ? ErrorInputName::EqualPrevious : ErrorInputName::NoError;
  }

  void UpdatePrice() override {
    _priceText->GetSceneObject()->SetActive(_isChangingName);
    if (!_isChangingName) return;
    NameChangeScreen::UpdatePrice();
    _messageText->GetSceneObject()->SetActive(!IsFree());
    if (!IsFree()) _messageText->SetText(Helpers::TryGetTranslation(ChangeDisplayNameForGemsTerm));
  }

  void ScreenOpened() override {
    NameChangeScreen::ScreenOpened();
    _openedAt = Time::Precise().unscaledNow;
  }

  /// As it pops in, it takes no press: the second tap of a double tap meant for what lay there lands on it. Beside the
  /// window, that is the settings' Change button, and the dialog would close as it came; on Save, at start-up, the
  /// map's marker of the chapter, and the offered name would be kept before the player had seen the dialog.
  bool IsJustOpened() const { return Time::Precise().unscaledNow - _openedAt < kDoubleTapSeconds; }

  void OnBackgroundClick() {
    if (IsJustOpened()) return;
    CloseTakingTheSecondTap().Forget();
  }

  /// The dialog stays a moment, refusing presses, as it does after its save, so that the second tap of a double tap on
  /// its close button, or beside it, lands on it: the settings under it have their own close button where it has its
  /// own, and would close with it.
  Task<> CloseTakingTheSecondTap() {
    if (_isClosing) co_return;
    _isClosing = true;
    const Ref<CanvasGroup> group = GetSceneObject()->GetOrAddComponent<CanvasGroup>();
    group->interactable = false;
    const ScopeGuard pressable([this, group] {
      group->interactable = true;
      _isClosing = false;
    });
    co_await DelayRealtime(kDoubleTapSeconds);
    Close();
  }

  Task<> OnApplyButtonClick() {
    if (_isAsyncOpInProgress || IsJustOpened()) co_return;
    const auto busy = BeginAsyncOp();
    const Action<> retry(this, &ChooseDisplayNameScreen::OnApplyButtonClick);
    if (!co_await ReadyToPay(retry)) co_return;

    const ProfileUpdateResult result =
        co_await _userProfileInfo->UpdateDisplayNameAsync(Trim(_nameInputField->GetText(), WhiteSpaceChars));
    if (result == ProfileUpdateResult::Error) co_return ShowConnectionError(retry);
    if (result == ProfileUpdateResult::IncorrectName) co_return ShowError(ErrorInputName::Incorrect);
    if (_isChangingName) {
      co_await _userProfileInfo->UpdateChangeCountAsync();
      PurchaseNameChange();
    }
    // The dialog stays a moment, refusing presses, so that the second tap of a double tap on Save lands on it rather
    // than on what lies under it: at start-up, the map's marker of the chapter, which would open the chapter screen.
    co_await DelayRealtime(kDoubleTapSeconds);
    Close();
    _errorText->SetText("");
    _onDisplayNameChosen();
  }

  Ref<InputField> _nameInputField;
  Ref<Text> _errorText;
  Ref<Text> _messageText;
  Ref<Button> _applyButton;
  Ref<Button> _closeButton;
  Ref<Button> _backgroundButton;
  Color _errorColor = kRefusedRed;
  Color _hintColor = Color::White;
  Inject<BwfNameValidatorSettings> _nameValidatorSettings;

  Action<> _onDisplayNameChosen;
  bool _isChangingName = false;
  bool _isClosing = false;
  double _openedAt = 0;
  std::string _initialName;
};

/// Charges for a change of name first, and then opens the choice.
class ChangeDisplayNameScreen : public NameChangeScreen<ModalScreenBase> {
 public:
  void Describe(Archive& archive) override {
    NameChangeScreen::Describe(archive);
    TORVANE_FIELDS(archive, _laterButton, _changeNameButton);
  }

 private:
  void Start() override {
    _laterButton->OnClick.Subscribe(this, &ChangeDisplayNameScreen::OnLaterButtonClick);
    _changeNameButton->OnClick.Subscribe(this, &ChangeDisplayNameScreen::OnChangeNameButtonClick);
  }

  void ScreenOpened() override {
    UpdatePrice();
    ModalScreenBase::ScreenOpened();
  }

  void OnLaterButtonClick() { Close(); }

  Task<> OnChangeNameButtonClick() {
    if (_isAsyncOpInProgress) co_return;
    const auto busy = BeginAsyncOp();
    const Action<> retry(this, &ChangeDisplayNameScreen::OnChangeNameButtonClick);
    if (!co_await ReadyToPay(retry)) co_return;
    if (co_await _userProfileInfo->UpdateChangeCountAsync() != ProfileUpdateResult::Updated)
      co_return ShowConnectionError(retry);
    PurchaseNameChange();
    Close();
    Screens().ShowScreen(ScreensNames::ChooseDisplayName);
  }

  Ref<Button> _laterButton;
  Ref<Button> _changeNameButton;
};

TORVANE_TYPE(ChooseDisplayNameScreen);
TORVANE_TYPE(ChangeDisplayNameScreen);

}  // namespace
}  // namespace torvane
