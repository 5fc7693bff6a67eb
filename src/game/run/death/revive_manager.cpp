/*
 * Starts and ends the rest after a video revive with a flag and a UTC time; here the flag falls in
 * RecalcReviveTimer, not by time passing alone.
 */
#include "game/run/death/revive_manager.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(ReviveConfig);

void ReviveConfig::Describe(Archive& archive) { archive.Field("_synthesisSeconds", SynthesisSeconds); }

void ReviveManager::UpdateLastReviveByVideoTime() {
  PlayerAcceptedRevivingByVideo = true;
  LastReviveByVideoTime = DateTime::UtcNow();
}

void ReviveManager::RecalcReviveTimer() {
  if ((DateTime::UtcNow() - LastReviveByVideoTime).TotalSeconds() >= _reviveConfig->SynthesisSeconds)
    PlayerAcceptedRevivingByVideo = false;
}

}  // namespace torvane
