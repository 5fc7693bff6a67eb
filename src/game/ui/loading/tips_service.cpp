/*
 * Picks hints that fit the player's level and either shows one or runs a loop that changes them.
 * Injection, enabling and the screen's opening can each ask for a start, so starting copes with
 * being called early or twice. The hint last shown is kept outside the components, and closing a
 * screen clears it along with the loop.
 */
#include "game/ui/loading/tips_service.h"

#include <algorithm>

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/maths/scalar.h"
#include "engine/base/random.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/config/font_aa_refs_config.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/save/save_game.h"
#include "game/ui/loading/loading_screen.h"

namespace torvane {
namespace {

/// A hint as it was shown, and when, on the unscaled clock.
struct ShownTip {
  std::string text;
  float unscaledTime = 0;
};

/// Shared by every loading screen, so that a hint carries over from one to the next.
PerApp<std::optional<ShownTip>> _lastTip;

}  // namespace

TORVANE_TYPE(TipsPreset);
TORVANE_TYPE(TipsService);

void Tip::Describe(Archive& archive) { TORVANE_FIELDS(archive, TipKey, MinPlayerLevel, MaxPlayerLevel); }

void TipsPreset::Describe(Archive& archive) { TORVANE_FIELDS(archive, Tips, ShowTime); }

void TipsService::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _text, _loadingScreen, _needToChangeTip);
}

void TipsService::OnInjected() {
  if (IsActiveAndEnabled()) StartTips().Forget();
}

void TipsService::Awake() { _text->SetText(""); }

void TipsService::Start() {
  _loadingScreen->OnOpen.Subscribe(this, &TipsService::StartTips);
  _loadingScreen->OnClose.Subscribe(this, &TipsService::StopTips);
}

Task<> TipsService::StartTips() {
  // Without the preset or the save nothing starts; OnInjected asks again for a component that was
  // enabled before it had them.
  if (!_tipsPreset || !_saveGame || _tipsPreset->Tips.empty()) co_return;
  _tips = _tipsPreset->Tips;
  // Filters the copy, so the preset keeps all its hints. A range of 3 to 10 fits levels 3 to 9.
  std::erase_if(_tips, [this](const Tip& tip) { return !tip.Fits(_saveGame->PlayerLevel()); });

  if (!_needToChangeTip) {
    co_await IsLoadedCurrentLanguageAsync();
    SetText();
  } else if (!_updateTipsRoutine || _updateTipsRoutine->IsCompleted()) {
    // Reached only when no loop is running, so two starts in a row don't give two loops.
    _updateTipsRoutine = StartCoroutine(UpdateText());
  }
}

void TipsService::StopTips() {
  if (_updateTipsRoutine) StopCoroutine(*_updateTipsRoutine);
  _updateTipsRoutine.reset();
  _lastTip->reset();
}

Task<> TipsService::IsLoadedCurrentLanguageAsync() {
  // If the answer is no, the flag stays false and SetText shows a blank until a later call
  // succeeds.
  if (_isLoadedCurrentLanguage || !co_await _fontsConfig->IsLoadedCurrentLanguageAsync()) co_return;
  co_await _fontsConfig->LoadCurrentLanguageAsync(true);
  _isLoadedCurrentLanguage = true;
}

Task<> TipsService::UpdateText() {
  if (const std::optional<ShownTip> carried = *_lastTip) {
    _text->SetText(carried->text);
    // Waits out the rest of the hint's time: with a ShowTime of 5 and a hint shown 2 seconds ago,
    // 3 more.
    co_await Delay(_tipsPreset->ShowTime - (Time::UnscaledNow() - carried->unscaledTime));
  }
  while (true) {
    if (!_isLoadedCurrentLanguage) {
      _text->SetText("");
      // However it ends: after a failure the next round asks again.
      const Task<> check = IsLoadedCurrentLanguageAsync();
      if (!check.IsCompleted()) co_await WhenAny(check);
    }
    SetText();
    co_await Delay(_tipsPreset->ShowTime);
  }
}

void TipsService::SetText() {
  // An empty list must stop here, as its unsigned size minus one would wrap to a huge number.
  if (!_isLoadedCurrentLanguage || _tips.empty()) return _text->SetText("");
  // Rounded from a uniform value, so the first and last tips come half as often as the others.
  _index = RoundToInt(Random::Cosmetic().RangeFloat(0, static_cast<float>(_tips.size() - 1)));
  ShowTip(At(_tips, _index).TipKey);
}

void TipsService::ShowTip(const std::string& key) {
  const std::string text = Helpers::TryGetTranslation(key, LocalizationAliases::LoadingHintsGroup);
  _text->SetText(text);
  *_lastTip = ShownTip{text, Time::UnscaledNow()};
}

}  // namespace torvane
