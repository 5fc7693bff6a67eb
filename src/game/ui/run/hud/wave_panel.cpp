/*
 * Keeps the wave line and the countdown line as separate strings, so that either can be updated
 * alone; each update then joins both into the one label.
 */
#include "game/ui/run/hud/wave_panel.h"

#include "engine/base/format.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"

namespace torvane {

TORVANE_TYPE(WavePanel);

void WavePanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _text);
}

void WavePanel::ChangeWaveObjectState(bool isActive) { GetSceneObject()->SetActive(isActive); }

void WavePanel::UpdateWavesCountWithMax(int currentWave, int maxWaves) {
  // `maxWaves` is the last wave's index, not a count: 0 of 4 reads 1/5, and 4 of 4 reads 5/5 and
  // drops the countdown.
  _waveIndex = Format("{0}: {1}/{2}", Helpers::TryGetTranslation("Wave"), currentWave + 1, maxWaves + 1);
  _enableTimer = currentWave != maxWaves;
  if (!_enableTimer) _timer.clear();
  RefreshText();
}

void WavePanel::UpdateWavesCount(int currentWave) {
  // Printed as given, without the + 1 used above.
  _waveIndex = Format("{0}: {1}", Helpers::TryGetTranslation("Wave"), currentWave);
  RefreshText();
}

void WavePanel::UpdateWaveTime(int seconds) {
  if (!_enableTimer) return;
  // The leading line break belongs to the timer, so an empty one leaves no blank line.
  _timer = Format("\n{0}: {1} {2}", Helpers::TryGetTranslation("guild_next", LocalizationAliases::Guild), seconds,
                  Helpers::TryGetTranslation("Seconds"));
  RefreshText();
}

void WavePanel::RefreshText() { _text->SetText(_waveIndex + _timer); }

}  // namespace torvane
