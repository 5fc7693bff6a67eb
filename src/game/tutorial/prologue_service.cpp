/*
 * Keeps the completion of the prologue's chapters as a flag in the save's tutorial states, and
 * logs it for install attribution at each call that sets the flag.
 */
#include "game/tutorial/prologue_service.h"

#include "game/analytics/attribution/installs_attributor.h"
#include "game/data/local_data_base.h"
#include "game/save/save_game.h"

namespace torvane {

void PrologueService::OnInjected() { _localDataBase->UpdateGameState(); }

bool PrologueService::IsPrologueChaptersCompleted() const { return _saveGame->TutorialStates.PrologueChaptersFinished; }

void PrologueService::CompletePrologueChapters() {
  _saveGame->TutorialStates.PrologueChaptersFinished = true;
  _installsAttributor->LogTutorialCompletion();
}

}  // namespace torvane
