#include <algorithm>
#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/data/local_data_base.h"
#include "game/run/death/revive_manager.h"
#include "game/server/nakama_session_manager.h"
#include "game/shop/ads/no_ads_service.h"
#include "game/ui/dialogs/agreement_dialog_screen.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/run/offers/revive_data.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {
namespace {

/// The least that the last chance's window may be shrunk to, under which its words would be too small to read.
constexpr float kLeastFit = 0.7f;

/// Where the window stands off the hero: its move from where it was laid out, and its scale.
struct Placement {
  Vector2 shift;
  float fit = 1;
};

/// The least move of `laid` off `clear` that keeps it within `room`, of the four ways, if one does.
std::optional<Vector2> LeastMoveOff(const Rect& laid, const Rect& clear, const Rect& room) {
  const Vector2 ways[] = {{0, clear.YMax() - laid.YMin()},
                          {0, clear.YMin() - laid.YMax()},
                          {clear.XMax() - laid.XMin(), 0},
                          {clear.XMin() - laid.XMax(), 0}};
  std::optional<Vector2> best;
  for (const Vector2 way : ways) {
    const Rect moved{laid.Min() + way, laid.Size()};
    const bool fits = moved.XMin() >= room.XMin() && moved.XMax() <= room.XMax() && moved.YMin() >= room.YMin() &&
                      moved.YMax() <= room.YMax();
    if (fits && (!best || way.Magnitude() < best->Magnitude())) best = way;
  }
  return best;
}

/// The move up or down as far as `room` goes, the way that leaves the more of it.
Vector2 AsFarAsTheRoomGoes(const Rect& laid, const Rect& room) {
  const float up = room.YMax() - laid.YMax(), down = room.YMin() - laid.YMin();
  return {0, up > -down ? up : down};
}

Rect ScaledAbout(const Rect& rect, Vector2 pivot, float scale) {
  return Rect::MinMax(pivot + (rect.Min() - pivot) * scale, pivot + (rect.Max() - pivot) * scale);
}

/// The scale, at most 1 and at least `kLeastFit`, at which `laid` stands in the room above `clear` or below it;
/// 1 where none does.
float FitBeside(const Rect& laid, const Rect& clear, const Rect& room) {
  const float above = room.YMax() - clear.YMax(), below = clear.YMin() - room.YMin();
  // A hair under, so that the shrunk window passes the test of fitting that it was shrunk for.
  const float fit = std::min(std::max(above, below) / laid.height, room.width / laid.width) * 0.999f;
  return fit >= kLeastFit && fit < 1 ? fit : 1;
}

/// The least move of `laid` off the hero within `room`, or reaching to the screen's edges, shrunk about its pivot
/// `from` if it must be.
Placement MoveOrShrinkOff(const Rect& laid, Vector2 from, const Rect& hero, const Rect& clear, const Rect& room,
                          const Rect& edgeToEdge) {
  std::optional<Vector2> way = LeastMoveOff(laid, clear, room);
  // A window nearly as tall as the room under the boss's bar may find no way off him with its margins: then it
  // gives them up, reaching to the screen's edge and to his body, before it settles for lying over him.
  if (!way) way = LeastMoveOff(laid, hero, edgeToEdge);
  // A square window's canvas is as short as a wide one's, with no sides to spare: the window may find no room
  // above him or below even at the screen's edges. It shrinks about its pivot as far as it must to stand in the
  // larger of the two, rather than lie over him.
  float fit = 1;
  if (!way) {
    fit = FitBeside(laid, clear, room);
    if (fit < 1) way = LeastMoveOff(ScaledAbout(laid, from, fit), clear, room);
    if (!way) fit = 1;
  }
  return {way.value_or(AsFarAsTheRoomGoes(laid, room)), fit};
}

/// The last chance after a death, or when a mode's time is up: pay, watch a video, or give up before the countdown
/// ends. Closing it is left to whoever opened it. Its window stands off the hero, up or down the screen, so that the
/// player sees where he lies and what stands over him.
class ReviveScreen : public TimedAgreementDialogScreen {
 public:
  void Describe(Archive& archive) override {
    TimedAgreementDialogScreen::Describe(archive);
    TORVANE_FIELDS(archive, _videoButton, _videoButtonText, _revivePanels, _noAdsDisabledButtonSprite, _gemsPanel,
                   _window);
    TORVANE_OPTIONAL_FIELDS(archive, _freeSpaceButton, _heroMargin, _edgeMargin);
  }

  /// After the tweens, whose pop would otherwise draw it at full size, over the hero, until it has popped in.
  void LateUpdate() override {
    KeepOffTheHero();
    KeepScale();
  }

  void SetData(Shared<IScreenData> screenData) override {
    TimedAgreementDialogScreen::SetData(screenData);
    const Shared<ReviveData> data = screenData.As<ReviveData>();
    if (!data) return;

    // A video that paid out leaves the countdown paused.
    SetTimerPaused(false);
    _gemsPanel->SetActive(!data->HideGemsPanel);
    InitVideoButton(data);
    for (const Ref<SceneObject>& panel : _revivePanels) panel->SetActive(!data->HideRevivePanel);
    if (_freeSpaceButton) {
      _freeSpaceButton->GetSceneObject()->SetActive(data->HideScreenOnFreeSpaceClick);
      _freeSpaceButton->RemoveAllAndAddListener(data->OnNegativeAction);
    }
  }

 private:
  void Awake() override {
    TimedAgreementDialogScreen::Awake();
    _windowPlace = _window->AnchoredPosition();
  }

  /// Moves the window from the middle of the screen, where it would lie over a hero fallen in the middle of the room,
  /// as little as takes it off his body, up or down or, in a wide window, to a side, as far as the screen leaves room.
  void KeepOffTheHero() {
    const RectTransform* area = AsRect(_window->Parent().Get());
    const std::optional<Rect> body = BodyScreenRect(_localDataBase->PlayerEntity, _cameraManager->GetCamera());
    const std::optional<Rect> shown = body && area ? engine::ShownRectInParent(*_window) : std::nullopt;
    const Placement placement = shown ? PlacementOff(*body, *shown, *area) : Placement{};
    _window->SetAnchoredPosition(_windowPlace + placement.shift);
    _fitBeside = placement.fit;
  }

  /// How far the window, which shows at `shown`, moves from where it was laid out, and at what scale it fits, to
  /// stand off the hero's `body` on the screen.
  Placement PlacementOff(const Rect& body, const Rect& shown, const RectTransform& area) const {
    // Measured as it stands once it has popped in, where it was laid out.
    const Vector2 pivot = _window->LocalPosition().XY();
    const float scale = std::max(_window->LocalScale().y, 0.01f);
    const Vector2 from = pivot - (_window->AnchoredPosition() - _windowPlace);
    const Rect laid = Rect::MinMax(from + (shown.Min() - pivot) / scale, from + (shown.Max() - pivot) / scale);
    const Rect hero = area.ScreenRectToLocal(body);
    const Rect clear = hero.Grown(_heroMargin);
    if (!laid.Overlaps(clear)) return {};
    const float top = TopOfTheRoom(area);
    const Rect room = Rect::MinMax(area.GetRect().Min() + Vector2::One * _edgeMargin,
                                   Vector2{area.GetRect().XMax() - _edgeMargin, top});
    const Rect edgeToEdge = Rect::MinMax(area.GetRect().Min(), Vector2{area.GetRect().XMax(), top});
    return MoveOrShrinkOff(laid, from, hero, clear, room, edgeToEdge);
  }

  /// The window pops in as it opens, no larger than it fits in beside the hero; once it has, it keeps that size.
  void KeepScale() {
    const float now = _window->LocalScale().y;
    if (now == _fit || (_fitBeside < 1 && now > _fitBeside)) _window->SetLocalScale({_fitBeside, _fitBeside, 1});
    _fit = _fitBeside;
  }

  /// The top of the area the window may reach to, in its parent's space: under the gems it would be paid with, and
  /// under a boss's bar, which tells the player what a revive would face.
  float TopOfTheRoom(const RectTransform& area) const {
    float top = area.GetRect().YMax() - _edgeMargin;
    const auto keepUnder = [&](const std::optional<Rect>& shown) {
      if (shown) top = std::min(top, area.ScreenRectToLocal(*shown).YMin() - _heroMargin);
    };
    if (_gemsPanel->ActiveInHierarchy()) keepUnder(engine::ShownScreenRect(*_gemsPanel->GetTransform()));
    if (const Ref<HPBarsScreen> bars = _screenManager->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars))
      keepUnder(bars->BossBarScreenRect());
    return top;
  }

  void InitVideoButton(const Shared<ReviveData>& data) {
    _noAdsService->UpdateAdsButtonColor(_videoButton, _noAdsDisabledButtonSprite);
    _videoButtonText->SetText(_noAdsService->GetAdsButtonText("shop/free"));
    _videoButton->SetInteractable(true);
    _reviveManager->RecalcReviveTimer();
    _videoButton->GetSceneObject()->SetActive(data->CanShowVideo && !_reviveManager->PlayerAcceptedRevivingByVideo);
    _videoButton->RemoveAllAndAddListener(WatchAction(data));
  }

  Action<> WatchAction(const Shared<ReviveData>& data) {
    return {this, [this, data] { ViewVideo(data).Forget(); }};
  }

  Task<> ViewVideo(Shared<ReviveData> data) {
    SetTimerPaused(true);
    _screenManager->ShowScreen(ScreensNames::AsyncOp);
    const bool isOnline =
        _noAdsService->IsNoAdsEnabled() || co_await _nakamaSessionManager->HasConnectionToServerAsync();
    _screenManager->CloseScreen(ScreensNames::AsyncOp);
    if (!isOnline) {
      const Action<> resume(this, [this] { SetTimerPaused(false); });
      _screenManager->ShowScreen(ScreensNames::ConnectionErrorScreen,
                                 New<ConnectionErrorScreenData>(WatchAction(data), resume));
      co_return;
    }
    _videoButton->SetInteractable(false);
    data->VideoAction();
    _reviveManager->UpdateLastReviveByVideoTime();
  }

  Ref<BetterButton> _videoButton;
  Ref<Text> _videoButtonText;
  std::vector<Ref<SceneObject>> _revivePanels;
  Ref<BetterButton> _freeSpaceButton;
  Shared<Sprite> _noAdsDisabledButtonSprite;
  Ref<SceneObject> _gemsPanel;
  Ref<RectTransform> _window;
  /// Where it was laid out, in its parent's space.
  Vector2 _windowPlace;
  /// The scale at which it fits beside the hero, and the one that it was last given.
  float _fitBeside = 1;
  float _fit = 1;
  /// In canvas units: what it leaves clear round the hero's body, and along the top and the bottom of the screen.
  float _heroMargin = 24;
  float _edgeMargin = 24;
  Inject<ReviveManager> _reviveManager;
  Inject<LocalDataBase> _localDataBase;
  Inject<CameraManager> _cameraManager;
  Inject<INakamaSessionManager> _nakamaSessionManager;
  Inject<NoAdsService> _noAdsService;
};
TORVANE_TYPE(ReviveScreen);

}  // namespace
}  // namespace torvane
