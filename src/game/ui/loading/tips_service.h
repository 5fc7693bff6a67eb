#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Text;
}

namespace torvane {

class FontAARefsConfig;
class LoadingScreen;
class SaveGame;

/// A hint for players of some levels.
struct Tip {
  void Describe(Archive& archive);
  bool Fits(int playerLevel) const {
    return playerLevel >= MinPlayerLevel && (MaxPlayerLevel < 1 || playerLevel < MaxPlayerLevel);
  }

  /// In the group "loading_hints".
  std::string TipKey;
  int MinPlayerLevel = -1;
  /// The first level that no longer sees it; below 1, none.
  int MaxPlayerLevel = 0;
};

/// All the hints, and the seconds for which each stands.
class TipsPreset : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<Tip> Tips;
  float ShowTime = 0;
};

/// Shows random hints on a loading screen. A hint that another loading screen is showing carries over.
class TipsService : public Component {
 public:
  void Describe(Archive& archive) override;
  void OnInjected() override;

  Task<> StartTips();
  void StopTips();
  void ShowTip(const std::string& key);
  void StopShowRandomTips() { StopAllCoroutines(); }

 private:
  void Awake() override;
  void OnEnable() override { StartTips().Forget(); }
  void Start() override;
  Task<> IsLoadedCurrentLanguageAsync();
  Task<> UpdateText();
  void SetText();

  Ref<Text> _text;
  Ref<LoadingScreen> _loadingScreen;
  /// Off, one hint stands until the next start.
  bool _needToChangeTip = true;
  Inject<TipsPreset> _tipsPreset;
  InjectOptional<SaveGame> _saveGame;
  InjectLazy<FontAARefsConfig> _fontsConfig;

  std::vector<Tip> _tips;
  int _index = 0;
  bool _isLoadedCurrentLanguage = false;
  std::optional<Task<>> _updateTipsRoutine;
};

}  // namespace torvane
