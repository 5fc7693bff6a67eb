/*
 * Keeps a single end date in the save and answers from it whether ads are switched off. The button
 * text, the button sprite and the extension of the period all ask IsNoAdsEnabled, which may clear
 * the date and write the save, so even a call that only builds a label can change saved state.
 */
#include "game/shop/ads/no_ads_service.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/server/time/i_time_manager.h"
#include "game/shop/ads/ads_settings.h"
#include "game/shop/currency_glyphs.h"

namespace torvane {

bool NoAdsService::IsNoAdsEnabled() {
  const std::optional<TimeSpan> timeLeft = GetTimeSpanDiffFromEndDateToUtcNow();
  if (!timeLeft) return false;
  if (*timeLeft > TimeSpan()) return true;

  // Without server time the clock may be the device's own, and one set ahead would erase time that
  // is still left. Until then an expired date stays and only the answer is false.
  if (_timeManager->IsServerTimeAvailable()) {
    _saveGame->NoAdsEndDate.reset();
    _saveGameManager->Save();
  }
  return false;
}

std::optional<DateTime> NoAdsService::EndDate() const { return _saveGame->NoAdsEndDate; }

void NoAdsService::AddTimeToNoAdsEndDate(TimeSpan addedTime) {
  // A running period grows from its end, an expired or absent one from now: with 2 hours left,
  // adding 24 gives 26. A true answer implies that a date is set, so dereferencing it is valid.
  const DateTime start = IsNoAdsEnabled() ? *EndDate() : _timeManager->GetServerOrClientDateTimeNow();
  _saveGame->NoAdsEndDate = start + addedTime;
  OnNoAdsEndDateChanged.Raise();
}

std::optional<TimeSpan> NoAdsService::GetTimeSpanDiffFromEndDateToUtcNow() const {
  if (!EndDate()) return std::nullopt;
  return *EndDate() - _timeManager->GetServerOrClientDateTimeNow();
}

std::string NoAdsService::GetAdsButtonText(std::string_view localizationKey) {
  const CurrencyGlyph glyph = IsNoAdsEnabled() ? CurrencyGlyph::NoAdsAmulet : CurrencyGlyph::Ads;
  return Helpers::TryGetTranslation(localizationKey) + " " + CurrencyGlyphs::GetByName(glyph);
}

void NoAdsService::UpdateAdsButtonColor(Ref<Button> button, Shared<Sprite> noAdsDisabledButtonSprite) {
  const Shared<Sprite> sprite = IsNoAdsEnabled() ? _adsSettings->NoAdsEnabledButtonSprite() : noAdsDisabledButtonSprite;
  const Ref<Image> face = button->GetComponentInChildren<Image>();
  // With no image in the button or no sprite to show, the present look stays.
  if (face && sprite) face->SetSprite(sprite);
}

}  // namespace torvane
