#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/battle/room/game_scene_references.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/layout/wide_window_placement.h"

namespace torvane {

/// Announces each new ability by its name and description, one after another. It lies under the HUD's top row where a
/// tall window leaves a band there clear above the room's gate, but in a boss's room, else over that row, out of the
/// fight, or beside the room in a window that leaves room there: the health bars keep under it while it shows across
/// the top, as they do under the row. Its panel and its words fade as one, coming as what it covers goes and going as
/// that comes back, so that the top of the screen is never left bare between the two; the words of what it covers
/// stay away until it has wholly gone, as theirs and its own would show through each other. Beside the room it covers
/// nothing.
class NewAbilityMenuFlowPanel final : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _header, _info, _canvas, _appearTime, _showTime, _disappearTime, _disableIfScreenOpened);
    TORVANE_OPTIONAL_FIELDS(archive, _covers, _coversUnderTheRow, _gap, _sideMarginUnderTheRow);
  }

 private:
  /// A place and a size, in canvas units.
  struct Spot {
    Vector2 position;
    Vector2 size;
  };
  /// A band under the top row: its top, in screen pixels, and its height, in canvas units.
  struct Band {
    float top;
    float height;
  };

  void Start() override {
    if (!_screenManager) return;
    _abilitiesViewManager->OnNewEffectAdd.Subscribe(this, &NewAbilityMenuFlowPanel::Announce);
    _screenManager->OnScreenOpen.Subscribe(this, &NewAbilityMenuFlowPanel::OnScreenOpen);
  }

  void Announce(const std::string& ability) {
    _abilityToShow.push_back(ability);
    if (!_lastSequence.IsPlaying()) ShowNext();
  }

  void LateUpdate() override {
    if (_canvas->alpha <= 0) return;
    if (std::exchange(_coveredWordsToHide, false)) {
      HideWordsOf(_coversUnderTheRow);
      if (!_underTheRow) HideWordsOf(_covers);
    }
    if (_underTheRow) Place();
    const bool tall = PlacedTall();
    if (tall && !_coversJoined) {
      StepCoversAside();
    } else if (!tall && (_coversJoined || _coversStepped)) {
      // Beside the room the line covers nothing: its own fades of what it covered, or their stepping aside, are
      // overruled, and all of it shows.
      ShowCovers();
    }
  }

  /// A window that takes a tall shape while the line shows beside the room moves it over the top row: what it covers
  /// there steps aside as it would have, and comes back as the line goes, or as a window made wide again moves the
  /// line back beside the room.
  void StepCoversAside() {
    _coversStepped = true;
    SetCoversAlpha(1 - _canvas->alpha);
    for (const auto* list : {&_covers, &_coversUnderTheRow}) HideWordsOf(*list);
  }

  void ShowNext() {
    if (std::exchange(_coversStepped, false)) ShowCovers();
    if (_abilityToShow.empty()) return;
    _coversJoined = PlacedTall();
    _underTheRow = false;
    Place();
    _underTheRow = BandUnderTheRow().has_value();
    Place();
    AbilityTexts::Show(_abilityToShow.front(), _header, _info);
    _abilityToShow.pop_front();
    // The words come and go with their panel, which would stand there empty for a moment at either end. In a tall
    // window what it covers hands over to it as it comes, each showing just as much as the other no longer does, so
    // that the top of the screen is never bare; beside the room it covers nothing. The words of what it covers, which
    // would show through its own, make way as it begins to show (the game may stand still a moment yet, as a choice of
    // cards closes) and come back only once it has gone.
    _coveredWordsToHide = _coversJoined;
    Tween sequence = Tweens::Sequence(this).Append(UiTweens::Fade(_canvas, 1, _appearTime));
    if (_coversJoined) sequence = JoinCovers(sequence, 0, _appearTime);
    sequence = sequence.AppendInterval(_showTime).Append(UiTweens::Fade(_canvas, 0, _disappearTime));
    if (_coversJoined) sequence = JoinCovers(sequence, 1, _disappearTime);
    _lastSequence = sequence.OnComplete({this, &NewAbilityMenuFlowPanel::OnLineGone});
  }

  void OnLineGone() {
    _coveredWordsToHide = false;
    ShowHiddenWords();
    ShowNext();
  }

  void HideWordsOf(const std::vector<Ref<CanvasGroup>>& covers) {
    for (const Ref<CanvasGroup>& cover : covers) {
      if (!cover) continue;
      for (const Ref<Text>& words : cover->GetSceneObject()->GetComponentsInChildren<Text>(true)) {
        const bool hidden = std::ranges::any_of(_hiddenWords, [&](const auto& entry) { return entry.first == words; });
        if (hidden) continue;
        _hiddenWords.emplace_back(words, words->color.a);
        words->color.a = 0;
      }
    }
  }

  void ShowHiddenWords() {
    for (const auto& [words, alpha] : _hiddenWords) {
      if (words) words->color.a = alpha;
    }
    _hiddenWords.clear();
  }

  /// Joins to the last step of `sequence` the fade of everything the panel covers to `alpha`, in a tall window.
  Tween JoinCovers(Tween sequence, float alpha, float duration) const {
    for (const Ref<CanvasGroup>& cover : _coversUnderTheRow)
      sequence = sequence.Join(UiTweens::Fade(cover, alpha, duration));
    if (_underTheRow) return sequence;
    for (const Ref<CanvasGroup>& cover : _covers) sequence = sequence.Join(UiTweens::Fade(cover, alpha, duration));
    return sequence;
  }

  bool PlacedTall() const {
    const Ref<WideWindowPlacement> placement = GetComponent<WideWindowPlacement>();
    return !placement || placement->PlacedTall();
  }

  /// Where a tall window puts it: over the top row as the prefab lays it, or under the row in the middle.
  void Place() {
    if (!PlacedTall()) return;
    const Ref<RectTransform> rect = RectTransform::Of(*this);
    if (!_tallPlace) _tallPlace = Spot{rect->AnchoredPosition(), rect->SizeDelta()};
    const auto [position, size] = *_tallPlace;
    if (!_underTheRow) {
      rect->SetAnchoredPosition(position);
      rect->SetSizeDelta(size);
      return;
    }
    const std::optional<Band> band = BandUnderTheRow();
    if (!band) return;
    const auto [top, height] = *band;
    // In the middle, clear of the ability icons that hang down the left under the pause button.
    rect->SetSizeDelta({-2 * _sideMarginUnderTheRow, height});
    rect->SetAnchoredPosition({0, position.y});
    const float scale = ScreenPerCanvasUnit();
    rect->SetAnchoredPosition({0, position.y + (top - rect->ScreenRect().YMax()) / scale});
  }

  /// The band under the top row that the panel fits in above the room's gate, where the monsters by the far wall
  /// stand, as tall as it is over the row or a little less; empty where the room reaches up under the row, as a long
  /// one does, in a boss's room, whose bar hangs there, or where nothing tells where the row and the gate are.
  std::optional<Band> BandUnderTheRow() {
    const Ref<HUDScreen> hud = GetSceneObject()->GetComponentInParent<HUDScreen>();
    const std::optional<Rect> row = hud ? hud->TopPanelScreenRect() : std::nullopt;
    const Ref<Camera> camera = Camera::Main();
    // Found once a run, rather than in each frame that the panel stands under the row.
    if (!_gameSceneReferences) _gameSceneReferences = SceneManager::FindObjectOfType<GameSceneReferences>();
    if (!row || !camera || !_gameSceneReferences || !_gameSceneReferences->RoomGate) return std::nullopt;
    // A boss's bar hangs under the row from the moment that he comes in, which may be after the panel has shown.
    const Ref<HPBarsScreen> bars = _screenManager->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars);
    if (!bars || bars->HasABoss()) return std::nullopt;
    // The gate's posts, and the heads of the monsters by the far wall, which reach as high.
    const float gate =
        camera->WorldToScreenPoint(_gameSceneReferences->RoomGate->Position() + Vector3::Up * kGateHeight).y;
    const float scale = ScreenPerCanvasUnit();
    const float top = row->YMin() - _gap * scale;
    const float room = (top - gate) / scale - _gap;
    if (room < kLeastHeight) return std::nullopt;
    const float tall = _tallPlace ? _tallPlace->size.y : RectTransform::Of(*this)->SizeDelta().y;
    return Band{top, std::min(tall, room)};
  }

  float ScreenPerCanvasUnit() const {
    const Ref<RectTransform> rect = RectTransform::Of(*this);
    return rect->ScreenRect().height / std::max(rect->GetRect().height, 1.0f);
  }

  void ShowCovers() {
    SetCoversAlpha(1);
    ShowHiddenWords();
  }

  /// Of everything that the panel covers in either of its places.
  void SetCoversAlpha(float alpha) {
    for (const auto* list : {&_covers, &_coversUnderTheRow}) {
      for (const Ref<CanvasGroup>& cover : *list) {
        if (cover) cover->alpha = alpha;
      }
    }
  }

  void OnScreenOpen(const std::string& name) {
    if (!Contains(_disableIfScreenOpened, name)) return;
    _lastSequence.Kill();
    _abilityToShow.clear();
    _canvas->alpha = 0;
    _coversStepped = false;
    _coveredWordsToHide = false;
    ShowCovers();
  }

  Ref<Text> _header;
  Ref<Text> _info;
  Ref<CanvasGroup> _canvas;
  float _appearTime = 0.3f;
  float _showTime = 3;
  float _disappearTime = 0.3f;
  std::vector<std::string> _disableIfScreenOpened = {ScreensNames::LoadingScreen};
  /// The parts of the top row that lie under the panel over the row, and those under the row that it covers in either
  /// of its places in a tall window.
  std::vector<Ref<CanvasGroup>> _covers;
  std::vector<Ref<CanvasGroup>> _coversUnderTheRow;
  /// In canvas units, between the panel and the row over it, and the gate under it; and between it and either side
  /// under the row.
  float _gap = 16;
  float _sideMarginUnderTheRow = 150;
  /// In metres over the gate's middle: its posts' tops, as high as the heads of the monsters by the far wall.
  static constexpr float kGateHeight = 1.2f;
  /// In canvas units, the least that its name and two lines of words fit in.
  static constexpr float kLeastHeight = 164;
  bool _underTheRow = false;
  /// Whether the line's sequence fades what it covers, as it does where it first shows in a tall window; and whether
  /// a window that has become tall since has stepped them aside instead.
  bool _coversJoined = false;
  bool _coversStepped = false;
  /// Where the prefab lays it in a tall window.
  std::optional<Spot> _tallPlace;
  Ref<GameSceneReferences> _gameSceneReferences;
  /// The words of what the line covers, taken out of sight while it shows, with the opacity that each had; and whether
  /// they are still to go, as it begins to show.
  bool _coveredWordsToHide = false;
  std::vector<std::pair<Ref<Text>, float>> _hiddenWords;

  Inject<AbilitiesViewManager> _abilitiesViewManager;
  Inject<ScreenManager> _screenManager;
  std::deque<std::string> _abilityToShow;
  Tween _lastSequence;
};
TORVANE_TYPE(NewAbilityMenuFlowPanel);

}  // namespace torvane
