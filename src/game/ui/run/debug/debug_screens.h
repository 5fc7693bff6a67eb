#pragma once

#include "engine/base/ordered_map.h"
#include "game/ui/screens/screen_base.h"

namespace engine {
class Text;
}  // namespace engine

namespace torvane {

class Entity;
class LocalDataBase;
class StageLevelPresetsCollection;

/// What the level overlay reads. The presets are made for each user, so the record keeps them.
class DebugScreenData : public IScreenData {
 public:
  DebugScreenData(Ref<LocalDataBase> localDataBase, Shared<StageLevelPresetsCollection> stageLevelPresetsCollection)
      : LocalDataBase(std::move(localDataBase)), StageLevelPresetsCollection(std::move(stageLevelPresetsCollection)) {}

  Ref<torvane::LocalDataBase> LocalDataBase;
  Shared<torvane::StageLevelPresetsCollection> StageLevelPresetsCollection;
};

/// A developer's overlay: the room being played, and the hero's force against the room's.
class DebugScreen : public ScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetActivation(bool flag) override;
  void SetData(Shared<IScreenData> screenData) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void ShowLevelForce(bool isShown);
  Task<> ShowLevelName(Shared<DebugScreenData> data);
  Task<> ShowLevelForce(Shared<DebugScreenData> data);

  Ref<Text> _levelNameText;
  Ref<Text> _forceLevelText;
  Task<> _changeLevelNameRoutine;
  Task<> _changeLevelForceRoutine;
};

/// A developer's overlay of labelled values that any code may add, update, colour and remove.
class DebugVisualScreen : public ScreenBase {
 public:
  void Describe(Archive& archive) override;

  void UpdateScreenValue(const std::string& id, const std::string& value);
  void UpdateScreenValue(const std::string& id, const std::string& value, Color color);
  /// Called every frame with the value's text, for as long as it has one.
  void AddUpdateAction(const std::string& id, Action<Ref<Text>> onUpdate);
  void RemoveScreenValueWithDelay(const std::string& id, float time);
  void RemoveScreenValue(const std::string& id);
  void ClearScreen();

  bool HasScreenValue(const std::string& id) const { return _params.contains(id); }

 private:
  void Update() override;
  Task<> RemoveLater(std::string id, float time);

  Ref<Text> _textTemplate;
  Ref<Transform> _spawnTransform;
  OrderedMap<std::string, Ref<Text>> _params;
  OrderedMap<std::string, Task<>> _removeValues;
  OrderedMap<std::string, Action<Ref<Text>>> _onUpdate;
};

/// A developer's panel on an enemy's health bar: its damage, armour, force, boss phase and speed.
class CheatEnemyViewer : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Whether a cheat shows any of what the panels tell; without one, refreshing a panel does nothing.
  static bool AnyShown();
  /// When its bar is set up for another enemy.
  void Init() { _refreshed = false; }
  void RefreshView(const Ref<Entity>& entity, const Ref<LocalDataBase>& localDataBase);

 private:
  void Awake() override;

  Ref<Text> _eArmorText;
  Ref<Text> _enemyDMGText;
  Ref<Text> _touchDMGText;
  Ref<Text> _enemyForceText;
  Ref<Text> _phaseText;
  Ref<Text> _movementSpeedText;
  Ref<SceneObject> _hpTextObject;
  Ref<SceneObject> _debugPanel;
  bool _isBoss = false;
  bool _isAlly = false;
  bool _refreshed = false;
};

}  // namespace torvane
