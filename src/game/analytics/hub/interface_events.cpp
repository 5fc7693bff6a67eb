// Start-up, tutorials, downloads, screens and buttons.

#include "engine/input/device.h"
#include "game/analytics/analytics_data.h"
#include "game/analytics/attribution/installs_attributor.h"
#include "game/analytics/event_constants.h"
#include "game/analytics/hub/analytics_container.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/loot/meta/post_session_action_type.h"
#include "game/startup/pipeline/initialization_request.h"
#include "game/ui/inventory/item_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

using namespace EventConstants;

namespace {

// Uses the object's runtime type, so each kind of request gets its own text. Start and end both
// build the name here, which lets the two events be matched. The request must not be null.
std::string NameOf(const Ref<IInitializationRequest>& request) {
  return "torvane::" + request.As<Object>()->TypeName();
}

// Translates a game action into the value analytics reports. Several actions may share one value:
// the epic and the silver chest both become OPEN_CHEST_BY_KEY. Both enumerations are opened by
// name here, so an enumerator spelled the same in each would clash.
POST_SESSION_ACTION_TYPE ToReportedAction(PostSessionActionType action) {
  using enum PostSessionActionType;
  using enum POST_SESSION_ACTION_TYPE;
  static const std::map<PostSessionActionType, POST_SESSION_ACTION_TYPE> kActions{
      {UpgradeTalent, UPGRADE_TALANT},
      {UpgradeItemRarity, UPGRADE_ITEM_RARITY},
      {UpgradeItemLevel, UPGRADE_ITEM_LEVEL},
      {OpenEpicChest, OPEN_CHEST_BY_KEY},
      {OpenSilverChest, OPEN_CHEST_BY_KEY},
      {GetBossReward, GET_STAGE_REWARD},
      {GoToMods, OPEN_TRIAL},
      {GetItems, BUY_CHEST}};
  // An action missing from the table gives a null pointer and is reported as RewardDialogScreen,
  // so a newly added action falls there until it gets an entry.
  const auto* reported = TryGet(kActions, action);
  return reported ? *reported : RewardDialogScreen;
}

}  // namespace

void AnalyticsContainer::LogFulfillingRequestStart(Ref<IInitializationRequest> request) {
  // Started ahead of the event, so the time spent logging the start is included in the request's
  // measured time.
  StartTimer(AnalyticsTimer::INIT_TIMER, 0, false);
  LogEvent(FULFILLING_REQUEST_START, {{REQUEST, NameOf(request)}});
}

void AnalyticsContainer::LogFulfillingRequestEnd(Ref<IInitializationRequest> request) {
  // Stopping the timer also yields the whole seconds spent, so a request that takes less than a
  // second can show up as 0.
  LogEvent(FULFILLING_REQUEST_END, {{REQUEST, NameOf(request)}, {TIME_SPENT, StopTimer(AnalyticsTimer::INIT_TIMER)}});
}

void AnalyticsContainer::LogTutorialStep(TUTORIAL_STEP step) {
  Forward(&IAnalyticsWrapper::LogTutorialStep, step);
  // The services have already had the step. For the attributor, End becomes a finish call, Start
  // is left out, and each step between is sent as its number.
  if (step == TUTORIAL_STEP::End) {
    _installsAttributor->LogTutorialFinish();
  } else if (step != TUTORIAL_STEP::Start) {
    _installsAttributor->LogTutorial(static_cast<int>(step));
  }
}

void AnalyticsContainer::LogTutorialStart(TutorialId tutorial) {
  // Sends the tutorial both as a name and as a number. The number is the enumerator's value, so
  // reordering the enumeration would change what is reported.
  LogEvent(TUTORIAL_START,
           {{TUTORIAL_ID, EnumName(tutorial)}, {TUTORIAL_EVENT_ID, static_cast<int>(tutorial)}, SessionId()});
}

void AnalyticsContainer::LogTutorialFinish(TutorialId tutorial, float timeTillEnd) {
  LogEvent(TUTORIAL_FINISH, {{TUTORIAL_ID, EnumName(tutorial)},
                             {TIME_TILL_END, timeTillEnd},
                             {TUTORIAL_EVENT_ID, static_cast<int>(tutorial)},
                             SessionId()});
}

// Takes the session and room from the caller instead of using SessionId() and RoomId().
void AnalyticsContainer::LogTutorialStageLoadingStart(int battleSessionId, int roomId) {
  LogEvent(TUTORIAL_BL_LOADING_START, {{TUTORIAL_BL_LOADING_ID, Data().TutorialBlLoadingId++},
                                       {BATTLE_SESSION_ID, battleSessionId},
                                       {ROOM_ID, roomId}});
}

void AnalyticsContainer::LogTutorialStageLoadingFinish(int battleSessionId, int roomId, const std::string& levelKey,
                                                       int levelIndex, int loadingTime) {
  LogEvent(TUTORIAL_BL_LOADING_FINISH, {{TUTORIAL_BL_LOADING_ID, Data().TutorialBlLoadingId++},
                                        {BATTLE_SESSION_ID, battleSessionId},
                                        {ROOM_ID, roomId},
                                        {LEVEL_KEY, levelKey},
                                        {LEVEL_INDEX, levelIndex},
                                        {LOADING_TIME, loadingTime}});
}

void AnalyticsContainer::LogCutsceneView(Parameters parameters) {
  LogEvent(CUTSCENE_VIEW, parameters.Add({SessionId()}));
}

void AnalyticsContainer::LogContentDownloadStart(Parameters parameters) {
  // Moves the id on before the event is built: with 4 stored, this start is sent as 5, and the
  // matching end reads 5 as well.
  ++Data().ContentDownloadId;
  LogContentDownload(CONTENT_DOWNLOAD_START, parameters);
}

void AnalyticsContainer::LogContentDownloadEnd(Parameters parameters) {
  LogContentDownload(CONTENT_DOWNLOAD_END, parameters);
}

void AnalyticsContainer::LogContentDownload(const std::string& eventName, Parameters parameters) {
  // Adds the device model, the current download id and the session to whatever the caller
  // supplied.
  LogEvent(
      eventName,
      parameters.Add({{DEVICE_NAME, Device::Model()}, {CONTENT_DOWNLOAD_ID, Data().ContentDownloadId}, SessionId()}));
}

void AnalyticsContainer::LogDiskFull(int availableSpace, int requiredSpace, const std::string& source,
                                     const std::string& addressableLabel) {
  Parameters parameters{{AVAILABLE_SPACE, availableSpace}, {REQUIRED_SPACE, requiredSpace}, {SOURCE, source}};
  // The label key is left out when there is no label, rather than being sent with empty text.
  if (!addressableLabel.empty()) parameters.AddParameter(LABEL, addressableLabel);
  LogEvent(DISK_FULL, parameters);
}

void AnalyticsContainer::LogScreenOpen(const std::string& screenName, Ref<ScreenManager> screenManager) {
  // Returns before the id advances, so an ignored screen leaves no gap, and button presses made on
  // it still refer to the last reported screen.
  if (IsScreenIgnored(screenName)) return;
  Parameters parameters{SessionId(), {SCREEN_OPEN_ID, ++Data().ScreenOpenId}, {SCREEN_NAME, screenName}};
  if (screenName == ScreensNames::ItemScreen && screenManager) {
    // The screen may not be loaded, or may have no item yet, so both are checked before the name
    // is read. In either case the event goes out without it.
    const auto screen = screenManager->GetLoadedScreen<ItemScreen>(screenName);
    if (screen && screen->Item()) parameters.AddParameter(ITEM_NAME, Helpers::GetItemNameForAnalytics(screen->Item()));
  }
  LogEvent(SCREEN_OPEN, parameters);
}

void AnalyticsContainer::LogButtonPress(int id) {
  // Reads the screen id without advancing it, so several presses on one screen share its id. The
  // event's name also serves as the key for the button's id.
  LogEvent(BUTTON_PRESS, {{SCREEN_OPEN_ID, Data().ScreenOpenId}, {BUTTON_PRESS, id}});
}

void AnalyticsContainer::LogPostSessionActionButtonPress(PostSessionActionType selectedAction) {
  // Shares the event name with ordinary presses but carries a translated action under
  // BUTTON_ACTION instead of a numeric button id.
  LogEvent(BUTTON_PRESS,
           {{SCREEN_OPEN_ID, Data().ScreenOpenId}, {BUTTON_ACTION, EnumName(ToReportedAction(selectedAction))}});
}

void AnalyticsContainer::LogSwitchMode(bool isEnableHardMode) {
  // Unlike the other two button events, this one carries no screen id, only the mode being
  // switched to.
  LogEvent(BUTTON_PRESS, {{BUTTON_ACTION, isEnableHardMode ? SWITCH_TO_HARDMODE : SWITCH_TO_CAMPAIGN}});
}

void AnalyticsContainer::LogChangeActivBtn(SelectedPosition position, ChangeButtonsSource source) {
  LogEvent(CHANGE_ACTIV_BUTTONS, {{SELECTED_POSITION, EnumName(position)},
                                  {CHANGE_BUTTONS_SOURCE, EnumName(source)},
                                  {CHANGE_ACTIV_BUTTONS_ID, ++Data().ChangeActiveButtonsId},
                                  SessionId()});
}

void AnalyticsContainer::LogAppFocusChange(bool hasFocus) {
  // Sent as 1 or 0, a number instead of a boolean.
  LogEvent(APP_FOCUS_CHANGE, {{HAS_FOCUS, hasFocus ? 1 : 0}, SessionId()});
}

void AnalyticsContainer::LogPushView(Parameters parameters) {
  // Adds a fresh id and the session to the caller's parameters, in the same way as the lot view
  // event.
  LogEvent(PUSH_VIEW, parameters.Add({{PUSH_VIEW_ID, ++Data().PushViewId}, SessionId()}));
}

}  // namespace torvane
