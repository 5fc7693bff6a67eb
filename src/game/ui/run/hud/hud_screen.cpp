#include "game/ui/run/hud/hud_screen.h"

#include <array>

#include "engine/async/time.h"
#include "engine/base/format.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/local_data_base.h"
#include "game/data/progression/core_progressions_config.h"
#include "game/effects/spells/spell_gun_button.h"
#include "game/effects/spells/spell_gun_buttons_manager.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/modes/rotational_mode_data.h"
#include "game/modes/rotational_mode_type.h"
#include "game/run/player_progress.h"
#include "game/run/room_model.h"
#include "game/ui/counters/currency_element.h"
#include "game/ui/counters/particle_counters.h"
#include "game/ui/run/hud/wave_panel.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/bars/progress_bar.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {
namespace {

constexpr float kKeysFadeSeconds = 0.25f;
constexpr float kKeysSeconds = 5;
constexpr float kFastKeysSeconds = 2;

/// The box round both, either of which may be empty.
std::optional<Rect> Enclosing(const std::optional<Rect>& box, const std::optional<Rect>& other) {
  if (!box || !other) return box ? box : other;
  return Rect::Enclosing(*box, *other);
}

}  // namespace

TORVANE_TYPE(HUDScreen);

void ResourceViewByModePair::Describe(Archive& archive) { TORVANE_FIELDS(archive, Mode, ResourceParent); }

Ref<HUDScreen> HUDScreen::FindLoaded(const ScreenManager& screens) {
  return screens.GetLoadedScreen<HUDScreen>(ScreensNames::GameHud());
}

void HUDScreen::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _expBar, _levelText, _levelBar, _roomFinishedGroups, _updateViewOnShowTopPanel, _buttons,
                 _spellGunButtons, _wavePanel, _canvasGroup, _resourceViewPairs);
  TORVANE_OPTIONAL_FIELDS(archive, _newAbilityLine);
}

std::optional<Rect> HUDScreen::WaveLineScreenRect() const {
  if (!_wavePanel || !_wavePanel->GetSceneObject()->ActiveInHierarchy()) return std::nullopt;
  return RectTransform::Of(*_wavePanel)->ScreenRect();
}

std::optional<Rect> HUDScreen::TopPanelScreenRect() const {
  std::vector<Ref<SceneObject>> parts{_levelBar};
  for (const Ref<BetterButton>& button : _buttons) parts.push_back(button ? button->GetSceneObject() : nullptr);
  for (const ResourceViewByModePair& counter : _resourceViewPairs) parts.push_back(counter.ResourceParent);
  std::optional<Rect> panel;
  for (const Ref<SceneObject>& part : parts) {
    if (part) panel = Enclosing(panel, engine::ShownScreenRect(*part->GetTransform()));
  }
  return panel;
}

std::vector<Rect> HUDScreen::ButtonScreenRects() const {
  std::vector<Ref<SceneMember>> buttons(_buttons.begin(), _buttons.end());
  if (const auto spellGuns = GetComponentInChildren<SpellGunButtonsManager>()) {
    for (const Ref<SpellGunButton>& button : spellGuns->SpellGunButtons()) buttons.push_back(button);
  }
  std::vector<Rect> shown;
  for (const Ref<SceneMember>& button : buttons) {
    if (const std::optional<Rect> box = button ? engine::ShownScreenRect(*button) : std::nullopt) shown.push_back(*box);
  }
  return shown;
}

std::optional<Rect> HUDScreen::RoomNumberScreenRect() const {
  std::optional<Rect> number;
  for (const Ref<CanvasGroup>& group : _roomFinishedGroups) {
    if (group && group->alpha > 0) number = Enclosing(number, engine::ShownScreenRect(*group));
  }
  return number;
}

std::optional<Rect> HUDScreen::NewAbilityLineScreenRect() const {
  if (!_newAbilityLine || _newAbilityLine->alpha <= 0) return std::nullopt;
  return engine::ShownScreenRect(*_newAbilityLine);
}

void HUDScreen::SetActivation(bool flag) {
  if (!flag) ReleaseCounters();
  UpdateResourceViewWithCurrentMode();
  StopRoomFinished();
  _canvasGroup->blocksRaycasts = flag;
  ScreenBase::SetActivation(flag);
}

void HUDScreen::RefreshAll(int newLevel, float exp) {
  ShowOnlyKeys(false);
  RefreshExpBar(newLevel, exp);
  IsAfterBattle() ? PlayRoomFinished() : StopRoomFinished();
}

void HUDScreen::Awake() {
  ScreenBase::Awake();
  _expBar->RefreshViewWithoutAnimation(0);
  SetKeysAlpha(0);
}

void HUDScreen::Start() {
  UpdateResourceViewWithCurrentMode();
  // Told before the chest's consumables are added.
  _lootBoxService->OnAddConsumable.Subscribe(this, [this](const std::string&) { HoldCounters(); });
  _screenManager->OnScreenOpen.Subscribe(this, &HUDScreen::OnScreenShown);
  // A HUD that comes in the middle of a run, for another way of casting, names the level before the next refresh.
  if (const Shared<PlayerProgress>& run = _localDataBase->PlayerProgress) ShowLevel(run->PlayerLevel);
}

void HUDScreen::ScreenOpened() {
  ScreenBase::ScreenOpened();
  SetButtonsActive(true);
  if (_countersHeld || Time::Now() < _keepCountersUntil) return;
  for (const Ref<CurrencyParticleSpawner>& counter : _updateViewOnShowTopPanel)
    counter->UpdateViewWithRealValue(/*useParticles=*/false);
}

void HUDScreen::HoldCounters() {
  // A HUD out of sight shows the true values as it opens.
  if (!IsActive() || std::exchange(_countersHeld, true)) return;
  // A disabled counter leaves its label as it is and shows the true value once enabled again.
  for (const Ref<CurrencyParticleSpawner>& counter : _updateViewOnShowTopPanel) counter->SetEnabled(false);
}

void HUDScreen::OnScreenShown(const std::string& name) {
  static constexpr std::array kLootScreens{ScreensNames::ChestScreen, ScreensNames::PresentationLootScreen,
                                           ScreensNames::RewardsSmallScreen};
  if (!_countersHeld || _countersWaitForTheQueue || !Contains(kLootScreens, name)) return;
  _countersWaitForTheQueue = true;
  _screenManager->OnQueueScreensClosed.Subscribe(this, &HUDScreen::ReleaseCounters);
}

void HUDScreen::ReleaseCounters() {
  if (!std::exchange(_countersHeld, false)) return;
  _countersWaitForTheQueue = false;
  _screenManager->OnQueueScreensClosed.Unsubscribe(this, &HUDScreen::ReleaseCounters);
  for (const Ref<CurrencyParticleSpawner>& counter : _updateViewOnShowTopPanel) counter->SetEnabled(true);
}

void HUDScreen::RefreshExpBar(int newLevel, float exp) {
  const int maxLevel = _coreProgressionsConfig->MaxLevel();
  // A HUD that first shows in the middle of a run, as a resumed run's or another way of casting's does, shows where
  // the run stands: only a level gained under it fills its bar, lest it play a level-up that never was and then stand
  // empty.
  const std::optional<int> lastLevel = std::exchange(_lastLevel, newLevel);
  if (!lastLevel) {
    ShowLevel(newLevel);
    return _expBar->RefreshViewWithoutAnimation(newLevel == maxLevel ? 1 : exp);
  }
  const bool levelled = *lastLevel < newLevel;
  const bool reachedMax = newLevel == maxLevel && *lastLevel != maxLevel;

  if (levelled || reachedMax) {
    // Full, then what the new level already holds: the blow that brought it, or the room's own experience as the room
    // is won, may have brought more, and the bar would stand empty until the next kill.
    _expBar->RefreshViewWithCallBack(1, {this, [this, newLevel, reachedMax, exp] {
                                           ShowLevel(newLevel);
                                           if (!reachedMax) _expBar->RefreshViewWithoutAnimation(exp);
                                         }});
  } else if (newLevel != maxLevel) {
    _expBar->RefreshViewWithCallBack(exp, {this, [this, newLevel] { ShowLevel(newLevel); }});
  }
}

void HUDScreen::ShowLevel(int level) {
  // The run counts levels from 0, as an index into the experience table; the player starts a run at level 1.
  _levelText->SetText(level == _coreProgressionsConfig->MaxLevel()
                          ? Helpers::TryGetTranslation("max_level")
                          : Format("{0} {1}", Helpers::TryGetTranslation("level"), level + 1));
}

void HUDScreen::PlayRoomFinished() {
  if (_roomFinishedSequence.IsPlaying()) return;
  _roomFinishedSequence = AppendKeysShownFor(Tweens::Sequence(this), kKeysSeconds);
}

void HUDScreen::StopRoomFinished() {
  _roomFinishedSequence.Kill();
  SetKeysAlpha(0);
}

void HUDScreen::PlayFadeKeysAnimation() {
  _keepCountersUntil = Time::Now() + kFastKeysSeconds;
  if (!_fastFadeKeys) {
    const Tween hideLevelBar = Tweens::Sequence(this).AppendCallback({this, [this] {
                                                                        SetKeysAlpha(0);
                                                                        _levelBar->SetActive(false);
                                                                      }});
    const Action<> showLevelBar(this, [this] { _levelBar->SetActive(true); });
    _fastFadeKeys =
        AppendKeysShownFor(hideLevelBar, kFastKeysSeconds).OnComplete(showLevelBar).SetAutoKill(false).Pause();
  }
  _fastFadeKeys.Restart();
}

void HUDScreen::ShowOnlyKeys(bool value) {
  _fastFadeKeys.Pause();
  SetKeysAlpha(value ? 1 : 0);
  _levelBar->SetActive(!value);
}

void HUDScreen::UpdateResourceViewWithCurrentMode() {
  const LocalDataBase& run = *_localDataBase;
  const Shared<RotationalModeData> mode = run.PlayerProgress ? run.PlayerProgress->GetRotationalModeData() : nullptr;
  const RotationalModeType type = mode ? mode->ModeType : RotationalModeType::None;
  const bool isDungeonBoss =
      type == RotationalModeType::Dungeon && mode->CurrentRoom && mode->CurrentRoom->Type == LevelType::Boss;
  for (const auto& [modes, parent] : _resourceViewPairs) {
    if (!parent) continue;
    const bool hiddenByBoss = isDungeonBoss && parent->GetComponentInChildren<CurrentCrystalElement>(true);
    parent->SetActive(Contains(modes, type) && !hiddenByBoss);
  }
}

Tween HUDScreen::AppendKeysShownFor(const Tween& sequence, float seconds) {
  const auto setAlpha = [this](float alpha) { SetKeysAlpha(alpha); };
  return sequence.Append(Tweens::Value(this, 0.0f, 1.0f, kKeysFadeSeconds, setAlpha))
      .AppendInterval(seconds)
      .Append(Tweens::Value(this, 1.0f, 0.0f, kKeysFadeSeconds, setAlpha));
}

void HUDScreen::SetKeysAlpha(float alpha) {
  for (const Ref<CanvasGroup>& group : _roomFinishedGroups) group->alpha = alpha;
}

void HUDScreen::SetButtonsActive(bool flag) {
  // While the hero is down the buttons go out of sight as well: a pause or a spell gun that still showed would ask
  // for a tap that does nothing, in the wait before the last chance and before the result.
  flag ? ShowHiddenButtons() : HideButtons();
  for (const Ref<BetterButton>& button : _buttons) button->SetInteractable(flag);
  if (IsAfterBattle()) return;
  for (const Ref<BetterButton>& button : _spellGunButtons) button->SetInteractable(flag);
}

void HUDScreen::HideButtons() {
  std::vector<Ref<SceneObject>> objects;
  for (const Ref<BetterButton>& button : _buttons) objects.push_back(button->GetSceneObject());
  for (const Ref<BetterButton>& button : _spellGunButtons) objects.push_back(button->GetSceneObject());
  if (const auto spellGuns = GetComponentInChildren<SpellGunButtonsManager>()) {
    for (const Ref<SpellGunButton>& button : spellGuns->SpellGunButtons()) objects.push_back(button->GetSceneObject());
  }
  for (const Ref<SceneObject>& object : objects) {
    if (!object->ActiveSelf() || Contains(_buttonsHidden, object)) continue;
    object->SetActive(false);
    _buttonsHidden.push_back(object);
  }
}

void HUDScreen::ShowHiddenButtons() {
  for (const Ref<SceneObject>& object : std::exchange(_buttonsHidden, {})) {
    if (object) object->SetActive(true);
  }
}

bool HUDScreen::IsAfterBattle() const { return _localDataBase->RoomModel->gameStage == GameStage::AfterBattle; }

}  // namespace torvane
