#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/maths.h"
#include "engine/base/ordered_map.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"
#include "game/ui/run/damage/damage_data.h"

namespace engine {
class Text;
}

namespace torvane {

class DamageScreen;
class ScenarioManager;
class ScreenManager;

/// One number that a hit throws.
class DamageUIElement : public Component {
 public:
  void Describe(Archive& archive) override;

  const Ref<Text>& GetText() const { return _text; }
  void SetPosition(Vector2 canvasPosition);
  void SetFade(float alpha);

 private:
  Ref<Text> _text;
};

/// How one kind of number or word looks: its colour and its size.
struct DamageViewData {
  void Describe(Archive& archive);

  Color DamageColor{0, 0, 0, 0};
  int FontSize = 0;
};

/// The looks of damage numbers.
class DamageContainer : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// An unknown key has an empty style.
  DamageViewData GetDamageData(const std::string& key) const;
  const AssetReferenceGameObject& DamagePrefabRef() const { return _damagePrefabRef; }

 private:
  AssetReferenceGameObject _damagePrefabRef;
  OrderedMap<std::string, DamageViewData> _info;
};

/// Passes numbers and messages to the screen that shows them.
class DamageViewManager : public Object {
 public:
  void AddDamage(const DamageIntScreenData& data);
  void AddDamage(const DamageStringScreenData& data);
  /// Once the bars have been placed in a frame: the amounts that the hero's health has come onto step off it.
  void StepAmountsOffTheHerosBar();

 private:
  /// Empty while the numbers' screen is not loaded.
  Ref<DamageScreen> LoadedScreen() const;

  Inject<ScreenManager> _screenManager;
  InjectLazy<ScenarioManager> _scenarioManager;
};

}  // namespace torvane
