/*
 * Tells the menu chain whether some of its requests still need to run, by reading the save, the
 * profile, the connection settings and the tutorial services.
 */
#include "game/startup/menu/menu_requests.h"

#include "game/guild/profile/user_profile_info.h"
#include "game/save/save_game.h"
#include "game/save/versioning/save_game_version_handler_storage.h"
#include "game/server/connection_settings.h"
#include "game/tutorial/prologue_service.h"
#include "game/tutorial/tutorial_service.h"

namespace torvane {

void ShowChapterUnlockedScreenRequest::OnInjected() {
  LastSessionLastUnlockedChapterIndex = _saveGame->LastUnlockedChapterIndex();
}

void ShowChapterUnlockedScreenRequest::Reset() {
  // Rearms the one-time flag; without it the next menu entry would pass this request over.
  MenuEntryRequest::Reset();
  WasChapterUnlockShown = false;
}

bool ShowConsolationScreenRequest::IsSkipped() const { return !_storage->ShouldShowConsolationScreen(); }

// One reason is enough to pass. With a change count of 0, the connection enabled and the prologue
// completed, the name is still asked for.
bool ChooseDisplayNameRequest::IsFulfilled() {
  return _userProfileInfo->GetUserMetadata().DisplayNameChangeCount > 0 || !_nakamaConnectionSettings->IsEnabled() ||
         !_prologueService->IsPrologueChaptersCompleted();
}

bool RunTutorialCheckingRequest::IsFulfilled() { return _tutorialService->State() != TutorialService::STATE_NONE; }

}  // namespace torvane
