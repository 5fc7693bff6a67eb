#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "engine/locale/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "game/config/font_aa_refs_config.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/ui/screens/modal_screen_base.h"
#include "game/ui/settings/settings_config.h"

namespace torvane {
namespace {

/// Lists the languages that the content has, each in its own words, and switches to the one that is tapped.
class SelectLanguageScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _languageRowOrigin, _itemsHolder, _loadingGO, _closeButtonGO);
    TORVANE_KEYS(archive, "term", _languageTerm);
  }

  void SetActivation(bool flag) override {
    ModalScreenBase::SetActivation(flag);
    if (!flag) ClearLanguageButtons();
  }

 private:
  void ScreenOpened() override {
    ModalScreenBase::ScreenOpened();
    FillItems().Forget();
  }

  Task<> FillItems() {
    SetLoading(true);
    co_await _fontAARefsConfig->TryLoadAllSupportedLanguagesAsync();
    SetLoading(false);
    ClearLanguageButtons();
    _selectedLanguage = _settingsConfig->LanguageName();
    for (const Language& language : Localization::Languages()) AddRow(language);
  }

  void AddRow(const Language& language) {
    const Ref<Toggle> row = _container->Instantiate(_languageRowOrigin, _itemsHolder);
    row->SetIsOnWithoutNotify(language.name == _selectedLanguage);
    row->GetComponentInChildren<Text>(true)->SetText(
        Localization::GetTranslationIn(_languageTerm, language.name).value_or(""));
    // Turning the selected row off selects it again.
    row->OnValueChanged.Subscribe(this, [this, language](bool isOn) {
      if (isOn || language.name == _selectedLanguage) OnLanguageSelect(language);
    });
    _toggles.push_back(row);
  }

  void OnLanguageSelect(const Language& language) {
    _selectedLanguage = language.name;
    PlaySound(SoundsVariables::Click);
    ApplyLanguageFontsAndCloseScreen(language).Forget();
  }

  /// A frame passes between the steps, so that the spinner keeps turning.
  Task<> ApplyLanguageFontsAndCloseScreen(Language language) {
    ClearLanguageButtons();
    SetLoading(true);
    co_await WaitForEndOfFrame();
    co_await _fontAARefsConfig->LoadLanguageAsync(language.code, /*loadFullLanguage=*/true);
    co_await WaitForEndOfFrame();
    _settingsConfig->SetLanguageName(language.name);
    co_await WaitForEndOfFrame();
    _fontAARefsConfig->UnloadAllFontsIgnoreLanguage(language.code);
    co_await WaitForEndOfFrame();
    // The load is over: the dialog fades out as it came, not with a spinner that would read as one still under way.
    SetLoading(false);
    PlayCloseSequence();
  }

  void SetLoading(bool isLoading) {
    _loadingGO->SetActive(isLoading);
    _closeButtonGO->SetActive(!isLoading);
  }

  void ClearLanguageButtons() {
    for (const Ref<Toggle>& row : std::exchange(_toggles, {})) Destroy(row->GetSceneObject());
  }

  Ref<Toggle> _languageRowOrigin;
  Ref<Transform> _itemsHolder;
  Ref<SceneObject> _loadingGO;
  Ref<SceneObject> _closeButtonGO;
  /// The term whose text, in each language, is that language's name.
  std::string _languageTerm;
  Inject<SettingsConfig> _settingsConfig;
  Inject<FontAARefsConfig> _fontAARefsConfig;
  Inject<Container> _container;

  std::vector<Ref<Toggle>> _toggles;
  std::string _selectedLanguage;
};

TORVANE_TYPE(SelectLanguageScreen);

}  // namespace
}  // namespace torvane
