#pragma once

#include "engine/base/date_time.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace torvane {

class IAdsSettings;
class ISaveGameManager;
class ITimeManager;
class SaveGame;

/// The time during which every rewarded video counts as watched.
class NoAdsService : public Object {
 public:
  static constexpr char NoAdsNetwork[] = "NoAdsNetwork";

  /// Also clears an end date that has passed, once the server has confirmed the time.
  bool IsNoAdsEnabled();
  std::optional<DateTime> EndDate() const;
  /// The caller writes the save.
  void AddTimeToNoAdsEndDate(TimeSpan addedTime);
  std::optional<TimeSpan> GetTimeSpanDiffFromEndDateToUtcNow() const;

  /// The translated text, followed by the video's or the amulet's glyph.
  std::string GetAdsButtonText(std::string_view localizationKey);
  void UpdateAdsButtonColor(Ref<Button> button, Shared<Sprite> noAdsDisabledButtonSprite);

  Event<> OnNoAdsEndDateChanged;

 private:
  Inject<SaveGame> _saveGame;
  Inject<IAdsSettings> _adsSettings;
  Inject<ITimeManager> _timeManager;
  Inject<ISaveGameManager> _saveGameManager;
};

}  // namespace torvane
