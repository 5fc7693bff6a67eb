#pragma once

#include "engine/scene/component.h"
#include "game/ui/screens/catalogue/screen_info.h"
#include "game/ui/screens/screen_data.h"

namespace engine {
class Camera;
class Canvas;
class Image;
}  // namespace engine

namespace torvane {

class ISoundManager;
class ScreenManager;

/// The root component of every screen. A screen is open while its canvas is enabled; closed, it stays loaded and its
/// objects keep running. See docs/game/screens.md.
class ScreenBase : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Opens or closes it.
  virtual void SetActivation(bool flag);
  /// Called before it opens. The record may be empty.
  virtual void SetData(Shared<IScreenData> screenData) {}
  /// What `ShowScreenAsync` calls in place of `SetData`.
  virtual Task<> SetDataAsync(Shared<IScreenData> screenData);
  virtual void SetScreenManager(Ref<ScreenManager> screenManager, Action<const std::string&> onOpen,
                                Action<const std::string&> onClose);
  /// Redraws it from the present state.
  virtual void RefreshScreen() {}

  bool IsActive() const;
  int GetOrder() const;
  void SetOrder(int order);
  void SetCamera(Ref<Camera> camera);
  void UnloadScreen();

  /// Its name is empty until a manager has taken the screen in.
  const ScreenInfo& GetScreenInfo() const { return _screenInfo; }
  void SetScreenInfo(ScreenInfo screenInfo) { _screenInfo = std::move(screenInfo); }
  /// Empty for a screen of the root scene.
  const Ref<ScreenManager>& GetScreenManager() const { return _screenManager; }
  /// An overlay, which does not count when the manager looks for the top screen.
  bool IgnoreTopScreen() const { return _ignoreTopScreen; }
  /// The image that dims the room behind it: its child "background". Empty for a screen that leaves the room bright.
  virtual Ref<Image> GetDim() const;

  /// With the screen's name.
  Event<const std::string&> OnOpen;
  Event<const std::string&> OnClose;

 protected:
  /// An override calls this first.
  void Awake() override;
  virtual void PlayOpenSequence();
  virtual void PlayCloseSequence();
  /// Called as the opening begins, and when the closing has ended.
  virtual void ScreenOpened();
  virtual void ScreenClosed();

  void ActivateGosWithCanvas(bool flag);
  void SetActivationWithoutSequence(bool flag);
  void PlaySequence(bool flag);
  /// `SetActivation(false)`, in the shape of a listener.
  void Close() { SetActivation(false); }
  void PlaySound(std::string_view path) const;

  Ref<Canvas> _canvas;
  Ref<ScreenManager> _screenManager;
  InjectOptional<ISoundManager> _soundManager;

 private:
  bool HasScreenInfo() const { return !_screenInfo.Name.empty(); }

  ScreenInfo _screenInfo;
  std::string _screenOpenedSound;
  std::string _screenClosedSound;
  /// Objects outside the canvas that come and go with it.
  std::vector<Ref<SceneObject>> _activeGOsWithActiveCanvas;
  bool _logEnabledTime = false;
  float _timeFromLastEnabled = 0;
  bool _ignoreTopScreen = false;
};

}  // namespace torvane
