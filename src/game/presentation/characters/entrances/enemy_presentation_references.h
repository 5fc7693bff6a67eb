#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class PlayableDirector;
class Text;
class VirtualCamera;
}  // namespace engine

namespace torvane {

class GameMultiCamera;
class ISoundManager;

/// On an enemy's view: plays the short timeline that introduces it.
class EnemyPresentationReferences : public Component {
 public:
  using Callback = Action<Ref<SceneObject>>;

  void Describe(Archive& archive) override;

  bool IsValid() const;
  void SetPresentationCallbacks(Callback showAllEnemies, Callback showOnlyCurrentEnemy);
  void SetEnemyTexts(const std::string& enemyName, const std::string& enemyDescription);
  /// However it ends, the game camera is on again afterwards.
  Task<> PresentCharacter(bool canSkipPresentation);

  /// Signals of the timeline.
  void ShowCurrentEnemy();
  void ShowAllEnemies();

 private:
  bool TryPlay();
  void FollowGameCamera() const;
  /// Skips to the closing moment on a key, or on a touch that lands during the entrance: a finger that was already
  /// down as it began skips nothing until it has been lifted.
  void SkipOnTouch(bool touched) const;

  /// The closing shot, which keeps to where the game camera is.
  Ref<VirtualCamera> _setPositionToMainCamera;
  Ref<PlayableDirector> _presenterPlayableDirector;
  std::string _playMusicOnPresent;
  Ref<Text> _enemyName;
  Ref<Text> _enemyDescription;
  InjectOptional<GameMultiCamera> _gameMultiCamera;
  InjectOptional<ISoundManager> _soundManager;
  Callback _showAllEnemies;
  Callback _showOnlyCurrentEnemy;
};

}  // namespace torvane
