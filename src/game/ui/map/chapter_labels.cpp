// The small parts of the map's screens: the chapter's name, its progress, and the map's picture.

#include "engine/base/format.h"
#include "engine/locale/localization.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/save/save_game.h"
#include "game/ui/map/map_in_menu_sub_screen.h"
#include "game/ui/map/scene/map_scene_references.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/bars/progress_bar.h"
#include "game/ui/widgets/visuals/swap_render_texture_camera.h"

namespace torvane {

/// Tells of one chapter: the one that is being browsed, or else the newest.
class ChapterDisplay : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _showLastChapterLabel);
  }

 protected:
  virtual void UpdateChapterText(int chapterIndex) = 0;

  Inject<LocalDataBase> _localDataBase;
  Inject<SaveGame> _saveGame;
  Inject<HardModeManager> _hardModeManager;

 private:
  void Start() override {
    if (!_screenManager) return;
    Localization::LanguageChanged().Subscribe(this, &ChapterDisplay::SetCurrentStageText);
    _hardModeManager->OnHardModeActiveChanged.Subscribe(this, &ChapterDisplay::SetCurrentStageText);
    if (!_showLastChapterLabel)
      _screenManager->GetLoadedScreen<MenuScreen>(ScreensNames::Menu)
          ->OnSelectNewChapter.Subscribe(this, &ChapterDisplay::UpdateChapterText);
    SetCurrentStageText();
  }

  void SetCurrentStageText() {
    const int chapter = _showLastChapterLabel ? _saveGame->LastUnlockedModeChapterIndex()
                                              : _localDataBase->LevelModel()->CurrentStageIndex;
    UpdateChapterText(std::min(chapter, GameConstants::MaxChapterIndex));
  }

  bool _showLastChapterLabel = false;
  Inject<ScreenManager> _screenManager;
};

/// The chapter's name, on the label of its own object.
class CurrentChapterLabel final : public ChapterDisplay {
 private:
  void UpdateChapterText(int chapterIndex) override {
    const GameModeState mode =
        Helpers::ChapterNamesMode(_localDataBase->GameModeStates, _saveGame->HardModeSaveData.IsEnabledMode);
    GetComponent<Text>()->SetText(Helpers::TryGetStageTranslation(mode, chapterIndex));
  }
};
TORVANE_TYPE(CurrentChapterLabel);

/// The furthest room that the player has reached in the chapter. The prologue has none, and neither has a chapter past
/// the hard ones while hard mode is on: it has no hard rooms to count.
class CurrentChapterTopStageProgress final : public ChapterDisplay {
 public:
  void Describe(Archive& archive) override {
    ChapterDisplay::Describe(archive);
    TORVANE_FIELDS(archive, _topStageText, _canvasGroup);
    TORVANE_OPTIONAL_FIELDS(archive, _progressBar);
  }

 private:
  void UpdateChapterText(int chapterIndex) override {
    const bool isShown =
        _localDataBase->GameModeStates == GameModeState::Normal && !_hardModeManager->IsPastHardChapters(chapterIndex);
    _canvasGroup->alpha = isShown ? 1 : 0;
    _topStageText->GetSceneObject()->SetActive(isShown);
    if (!isShown) return;

    const int last = static_cast<int>(At(_stageLevelsConfig->StageLevels, chapterIndex).Levels.size()) - 1;
    const int top = Clamp(_saveGame->CurrentChapterTopStageData().GetChapterTopStage(chapterIndex), 0, last);
    _topStageText->SetText(top == last ? Helpers::TryGetTranslation("chapter_completed")
                                       : Format("{0} {1}/{2}", Helpers::TryGetTranslation("top_stage"), top, last));
    if (_progressBar) _progressBar->RefreshView(last > 0 ? static_cast<float>(top) / static_cast<float>(last) : 1.0f);
  }

  Ref<Text> _topStageText;
  Ref<ProgressBar> _progressBar;
  Ref<CanvasGroup> _canvasGroup;
  Inject<StageLevelsConfig> _stageLevelsConfig;
};
TORVANE_TYPE(CurrentChapterTopStageProgress);

/// Shows what the map's camera draws, on the raw image of its own object.
class MapSceneRender final : public Component {
 private:
  void Start() override {
    if (!_screenManager) return;
    _mapSubScreen->OnSetRenderTexture.Subscribe(this, &MapSceneRender::Show);
    if (const auto scene = _mapSubScreen->SceneReferences()) Show(scene->SwapRenderTextureCamera->GetRenderTexture());
  }

  void Show(const Shared<RenderTexture>& texture) { GetComponent<RawImage>()->texture = texture; }

  Inject<ScreenManager> _screenManager;
  InjectLazy<MapInMenuSubScreen> _mapSubScreen;
};
TORVANE_TYPE(MapSceneRender);

/// The map alone, for the scene of a new chapter.
class MapRenderScreen final : public ScreenBase {};
TORVANE_TYPE(MapRenderScreen);

}  // namespace torvane
