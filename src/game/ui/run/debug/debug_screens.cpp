// The overlays with which developers watch a run. Players never see them: every switch of theirs is off.

#include "game/ui/run/debug/debug_screens.h"

#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/analytics/events_helper.h"
#include "game/battle/components/characteristics_component.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"

namespace torvane {

TORVANE_TYPE(DebugScreen);
TORVANE_TYPE(DebugVisualScreen);
TORVANE_TYPE(CheatEnemyViewer);

namespace {

// An empty reference is accepted and skipped, so callers can pass texts and panels that a prefab
// leaves unset.
void SetShown(const Ref<SceneObject>& object, bool isShown) {
  if (object) object->SetActive(isShown);
}

// Switches the object that holds the text, and with it whatever else hangs on that object, not the
// text's drawing alone.
void SetShown(const Ref<Text>& text, bool isShown) {
  if (text) text->GetSceneObject()->SetActive(isShown);
}

/// Writes "Name = value" rounded up, or hides the text when the enemy has no such parameter.
void ShowParameter(const Ref<Text>& text, const ParametersDataCollection& parameters, const char* key) {
  if (!text) return;
  const bool has = static_cast<bool>(parameters.GetFloat(key));
  SetShown(text, has);
  // A value of 12.3 under the key is written as "key = 13".
  if (has) text->SetText(Format("{0} = {1}", key, CeilToInt(parameters.FloatOr(key))));
}

}  // namespace

void DebugScreen::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _levelNameText, _forceLevelText);
}

// Tied to OnDisable, which drops the subscription again: the screen listens to the switch only
// while it is enabled, and enabling it twice in turn leaves one handler.
void DebugScreen::OnEnable() {
  ScreenBase::OnEnable();
  VantoricCheat::Get()->OnShowLevelForce().Subscribe(this, [this](bool isShown) { ShowLevelForce(isShown); });
}

void DebugScreen::OnDisable() {
  VantoricCheat::Get()->OnShowLevelForce().UnsubscribeAll(this);
  ScreenBase::OnDisable();
}

void DebugScreen::ShowLevelForce(bool isShown) { SetShown(_forceLevelText, isShown); }

// Starts two endless loops, one for each text, and keeps their handles so that SetActivation can
// stop them. Data of another kind leaves the screen as it was.
void DebugScreen::SetData(Shared<IScreenData> screenData) {
  const Shared<DebugScreenData> data = screenData.As<DebugScreenData>();
  if (!data) return;
  _changeLevelNameRoutine = StartCoroutine(ShowLevelName(data));
  _changeLevelForceRoutine = StartCoroutine(ShowLevelForce(data));
}

// Only switching off does anything here beyond the base class. Switching on does not restart the
// loops; that takes another SetData.
void DebugScreen::SetActivation(bool flag) {
  ScreenBase::SetActivation(flag);
  if (flag) return;
  StopCoroutine(_changeLevelNameRoutine);
  StopCoroutine(_changeLevelForceRoutine);
}

// Writes the text, sleeps until the level's index or its name differs from what was written, then
// writes again. Both are compared because either can change alone: a new room at the same index
// must still refresh the line.
Task<> DebugScreen::ShowLevelName(Shared<DebugScreenData> data) {
  for (;;) {
    const Ref<LevelModelDB> level = data->LocalDataBase->LevelModel();
    const int index = level->CurrentLevelIndex;
    const std::string name = level->GetCurrentLevelName();
    _levelNameText->SetText(
        Format("Level index = {0}; {1}\nRoom name = {2}", index,
               EventsHelper::GetLevelIndexParam(data->LocalDataBase, data->StageLevelPresetsCollection, -1, -1), name));
    // The index and name are captured by value, as they are the snapshot that the live level is
    // compared with.
    co_await WaitUntil(
        [level, index, name] { return level->CurrentLevelIndex != index || level->GetCurrentLevelName() != name; });
  }
}

// Works as ShowLevelName does, but wakes on the rounded force of the level. A rise from 12.2 to
// 12.9 stays at 13 and rewrites nothing, while one to 13.1 gives 14 and does.
Task<> DebugScreen::ShowLevelForce(Shared<DebugScreenData> data) {
  for (;;) {
    const Ref<LocalDataBase> run = data->LocalDataBase;
    const int rank = CeilToInt(run->LevelModel()->ForceRank);
    _forceLevelText->SetText(
        Format("PF = {0}\nLF = {1}", CeilToInt(ForceFormulas::PlayerForce(run->PlayerCharacteristics())), rank));
    // This is the overload that takes a bool. The switch is read here as well, since the handler
    // from OnEnable sets the text's visibility only when it is called.
    ShowLevelForce(VantoricCheat::Get()->ShowLevelForce());
    co_await WaitUntil([run, rank] { return CeilToInt(run->LevelModel()->ForceRank) != rank; });
  }
}

void DebugVisualScreen::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _textTemplate, _spawnTransform);
}

// The first value under an id makes a copy of the template below the spawn transform; later ones
// rewrite that same copy, so each id keeps one line.
void DebugVisualScreen::UpdateScreenValue(const std::string& id, const std::string& value) {
  Ref<Text>* text = _params.Find(id);
  if (!text) {
    const Ref<Text> copy = Instantiate(_textTemplate, _spawnTransform);
    copy->GetSceneObject()->SetActive(true);
    text = &_params.insert_or_assign(id, copy);
  }
  (*text)->SetText(id + " : " + value);
}

void DebugVisualScreen::UpdateScreenValue(const std::string& id, const std::string& value, Color color) {
  UpdateScreenValue(id, value);
  // The call above has made sure that the id has an entry, so the lookup cannot fail.
  _params.at(id)->color = color;
}

void DebugVisualScreen::AddUpdateAction(const std::string& id, Action<Ref<Text>> onUpdate) {
  _onUpdate.insert_or_assign(id, std::move(onUpdate));
}

// Actions are kept apart from the texts, so one may be added before its id has a value. It is
// passed over until then, and again after RemoveScreenValue, which leaves the action in place.
void DebugVisualScreen::Update() {
  for (const auto& [id, onUpdate] : _onUpdate) {
    if (const Ref<Text>* text = _params.Find(id)) onUpdate(*text);
  }
}

// A second call for the same id replaces the first wait: with 2 seconds asked for, then 5 more a
// second later, the line goes 6 seconds after the first call.
void DebugVisualScreen::RemoveScreenValueWithDelay(const std::string& id, float time) {
  if (const Task<>* pending = _removeValues.Find(id)) StopCoroutine(*pending);
  _removeValues.erase(id);
  _removeValues.insert_or_assign(id, StartCoroutine(RemoveLater(id, time)));
}

// The id is taken by value because the coroutine outlives the call that started it, and the
// caller's string may be gone when the delay ends.
Task<> DebugVisualScreen::RemoveLater(std::string id, float time) {
  co_await Delay(time);
  RemoveScreenValue(id);
}

void DebugVisualScreen::RemoveScreenValue(const std::string& id) {
  // The reference is taken before the entry is erased, as it is needed afterwards to destroy the
  // object. An id that is not shown passes through without effect.
  const Ref<Text> text = _params.GetOr(id);
  _params.erase(id);
  if (text) Destroy(text->GetSceneObject());
}

void DebugVisualScreen::ClearScreen() {
  for (const auto& [id, text] : _params) {
    if (text) Destroy(text->GetSceneObject());
  }
  // A removal left running would later take away a new line shown under the same id.
  for (const auto& [id, pending] : _removeValues) StopCoroutine(pending);
  _params.clear();
  _removeValues.clear();
  _onUpdate.clear();
}

void CheatEnemyViewer::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _isBoss, _isAlly);
  // Any of these may be empty, and each is tested before it is used.
  TORVANE_OPTIONAL_FIELDS(archive, _eArmorText, _enemyDMGText, _touchDMGText, _enemyForceText, _phaseText,
                          _movementSpeedText, _hpTextObject, _debugPanel);
}

void CheatEnemyViewer::Awake() {
  Component::Awake();
  IVantoricCheat& cheat = *VantoricCheat::Get();
  // Builds a handler for one object. The object is captured by value, so the handler does not
  // depend on the local it was made from.
  const auto show = [this](Ref<SceneObject> shown) {
    return Action<bool>(this, [shown](bool isShown) { SetShown(shown, isShown); });
  };
  if (_hpTextObject) {
    // Each block reads the switch once for the present state, then subscribes for later changes. A
    // boss and an ordinary enemy follow separate health switches.
    SetShown(_hpTextObject, _isBoss ? cheat.ShowBossHP() : cheat.ShowMobsHP());
    (_isBoss ? cheat.OnShowBossHpStateChanged() : cheat.OnShowMobsHpStateChanged())
        .Subscribe(this, show(_hpTextObject));
  }
  if (_debugPanel) {
    SetShown(_debugPanel, cheat.ShowEnemiesParams());
    cheat.OnShowEnemiesParamsStateChanged().Subscribe(this, show(_debugPanel));
  }
  if (_movementSpeedText) {
    const Ref<SceneObject> speed = _movementSpeedText->GetSceneObject();
    SetShown(speed, cheat.ShowMovementSpeed());
    cheat.OnShowMovementSpeedChanged().Subscribe(this, show(speed));
  }
}

bool CheatEnemyViewer::AnyShown() {
  const IVantoricCheat& cheat = *VantoricCheat::Get();
  return cheat.ShowBossHP() || cheat.ShowMobsHP() || cheat.ShowEnemiesParams() || cheat.ShowMovementSpeed();
}

// A boss is rewritten on each call, so its phase and force stay current. Any other enemy is
// written once, and then the call returns at the first line.
void CheatEnemyViewer::RefreshView(const Ref<Entity>& entity, const Ref<LocalDataBase>& localDataBase) {
  if (!_isBoss && _refreshed) return;
  if (!AnyShown()) return;
  if (_isAlly) SetShown(_debugPanel, false);
  const Ref<UnitCharacteristics> characteristics = CharacteristicsComponent::Of(entity);
  if (!characteristics) return;
  const ParametersDataCollection& parameters = *characteristics->MainParams;

  // Without the parameter this text is left as it stands, where ShowParameter would hide it.
  if (_enemyDMGText && parameters.GetFloat(CharacteristicsNames::EnemyDMG))
    _enemyDMGText->SetText(Format("EnemyDMG = {0}", CeilToInt(parameters.FloatOr(CharacteristicsNames::EnemyDMG))));
  ShowParameter(_touchDMGText, parameters, CharacteristicsNames::CollisionDamage);
  ShowParameter(_eArmorText, parameters, CharacteristicsNames::EArmor);
  if (_enemyForceText) {
    SetShown(_enemyForceText, static_cast<bool>(localDataBase));
    if (localDataBase)
      _enemyForceText->SetText(Format("EnemyForce = {0}", CeilToInt(ForceFormulas::EnemyForce(localDataBase))));
  }
  if (_phaseText) {
    // The phase is read from the integer parameter Index, so it needs no rounding.
    const bool hasPhase = static_cast<bool>(parameters.GetInt(CharacteristicsNames::Index));
    SetShown(_phaseText, hasPhase);
    if (hasPhase) _phaseText->SetText(Format("Phase = {0}", parameters.IntOr(CharacteristicsNames::Index)));
  }
  if (_movementSpeedText && parameters.GetFloat(CharacteristicsNames::ChMovementSpeed))
    _movementSpeedText->SetText(
        Format("MovementSpeed = {0}", FormatNumber(parameters.FloatOr(CharacteristicsNames::ChMovementSpeed), "f2")));
  // Reached only after the texts are written. A call that returned early, with the switches off or
  // no characteristics yet, leaves it unset, so a later call tries again.
  _refreshed = true;
}

}  // namespace torvane
