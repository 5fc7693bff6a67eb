#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/input/joystick_controller.h"
#include "game/data/local_data_base.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/spells/spell_gun_activation.h"
#include "game/effects/spells/spell_gun_button.h"
#include "game/effects/spells/spell_gun_buttons_manager.h"
#include "game/run/room_model.h"
#include "game/tutorial/overlay/tutorial_pointers.h"
#include "game/tutorial/overlay/tutorial_screen_base.h"
#include "game/tutorial/rooms/joystick_tutorial.h"
#include "game/tutorial/tutorial_keys.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {

/// The hints of the tutorial rooms. A hint's key is its room's index.
class GameSessionTutorial final : public TutorialScreenBase {
 public:
  void Describe(Archive& archive) override {
    TutorialScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _firstTutorialHand, _firstTutorialHandAnimator, _tutorialHand, _spellGunText,
                   _tutorialScreenBG);
  }

  void ShowTutorial(const std::string& keyStep) override {
    using namespace TutorialKeys;
    _asksToWalk = keyStep == WalkUpRoom || keyStep == WalkUpLeftRoom || keyStep == SwipeUpRightRoom;
    _asksToStand = keyStep == SpellGunRoom;
    if (keyStep == WalkUpRoom) ShowJoystickHint(TutorialAnimType::SwipeUp);
    if (keyStep == SpellGunRoom)
      _abilitiesActivationConfig->AutoActivation ? ShowSpellsCastThemselvesHint() : ShowSpellGunHint();
    if (keyStep == WalkUpLeftRoom) ShowJoystickHint(TutorialAnimType::SwipeUpAndLeft);
    if (keyStep == SwipeUpRightRoom) ShowSwipeHint();
  }

  void CloseAllElements() override {
    TutorialScreenBase::CloseAllElements();
    _firstTutorialHand->SetActive(false);
    _tutorialHand->SetActive(false);
    _spellGunText->SetActive(false);
    _lastSequence.Kill();
    // The overlay is shut, by the hint's copy or anything else: the spell's key is the player's again.
    StopCoroutine(_lessonWatch);
  }

  /// Presses the real button for the player, who pressed its copy.
  void CloseScreen() {
    _spellButton->UseSpell();
    ReturnTutorialElementsToOwnPositions();
    CloseOverlay();
  }

  static void MoveRect(const Ref<RectTransform>& rect, float x, float y) { rect->SetAnchoredPosition({x, y}); }

 protected:
  // The hints here tell the hero to walk. One who does so at once, by the keys that they name, still holds his key
  // when they have been read: his walking answers them, or they would stay over him, into the rooms after.
  // The spell's words ask him to stand by an enemy. Once the room is won none is left, and one who stood as they asked
  // would find them over the open gate until his next touch.
  // A finger put on the stick as they are read, as they ask, finds it switched off or covered under them; held on, it
  // is no new touch once they have been read, and would hold him standing under them for as long as it stays down.
  bool IsAnswered() const override {
    return TutorialScreenBase::IsAnswered() || IsWalking() || (_asksToWalk && Input::TouchCount() > 0) ||
           (_asksToStand && IsRoomWon());
  }
  // One who walks a step at once, as the stick's hint asks, and stops before it has been read has answered it too, or
  // it would stay over him, and the stick switched off, into the rooms after, where the next room's words would come up
  // under it. The spell's words ask him to stand: a step then does not answer them.
  bool IsDoneWhileRead() const override { return _asksToWalk && IsWalking(); }

 private:
  static bool IsWalking() { return Input::Axes() != Vector2::Zero; }

  void ShowJoystickHint(TutorialAnimType swipe) {
    _tutorialScreenBG->SetActive(false);
    const auto hint =
        _screenManager->GetLoadedScreen(ScreensNames::Joystick)->GetComponentInChildren<JoystickTutorial>();
    hint->SetActiveTutorial(true);
    hint->SetTutorialAnimType(swipe);
    CheckKeyForCloseScreen({this,
                            [this, hint] {
                              _tutorialScreenBG->SetActive(true);
                              hint->SetActiveTutorial(false);
                            }})
        .Forget();
  }

  // The spell button is lifted above the shade, and only it can be pressed.
  void ShowSpellGunHint() {
    const Ref<SpellGunButtonsManager> hud = _spellGunButtonsManager->Value;
    // Without a button to lift, the shade would stay for good.
    if (!hud || hud->SpellGunButtons().empty()) return CloseOverlay();
    _spellButton = hud->SpellGunButtons().front();
    ChangeStateTransparentBlock(false);
    MoveElements({_spellButton->GetSceneObject()});

    const Ref<SceneObject> copy = _savedElements.back().copy;
    const Ref<SpellGunButton> button = copy->GetComponent<SpellGunButton>();
    copy->SetActive(true);
    button->onUse.Subscribe(this, &GameSessionTutorial::CloseScreen);
    button->SetProgress(0, 1);
    // The hero comes in by the pen, and the hint may open before the fight has begun and freed the guns: the copy
    // would keep the padlock of that moment over the button that the words ask him to tap.
    button->SetLock(false);
    copy->GetTransform()->SetLocalScale(_spellButton->GetTransform()->LocalScale());
    copy->GetTransform()->SetAsFirstSibling();
    GetComponent<TutorialStepPointer>()->SetPointerPosition(_savedElements);

    if (!_joystickController)
      _joystickController = _screenManager->GetLoadedScreen<JoystickController>(ScreensNames::Joystick);
    if (_joystickController) _joystickController->OnPointerUp();
    _tutorialHand->SetActive(true);
    _spellGunText->SetActive(true);
    _lessonWatch = StartCoroutine(CloseOnceTheLessonIsOver());
  }

  // The first spell's key casts it as its button does. A player who casts it so has done what the hint asks: the hint
  // goes, as for a press of the copy, or its shade, words and copy of the button would stay over him, into the rooms
  // after. The key has cast the spell already, so the real button is not pressed again. So it goes too once the room
  // is won, which the other spells' keys can do before the first is cast: no enemy is left for the first to strike.
  Task<> CloseOnceTheLessonIsOver() {
    while (!Input::GetKeyDown(kSpellKeys.front()) && !IsRoomWon()) co_await NextFrame();
    ReturnTutorialElementsToOwnPositions();
    CloseOverlay();
  }

  bool IsRoomWon() const { return _localDataBase->RoomModel->gameStage == GameStage::AfterBattle; }

  // Where spells fire by themselves, his first has just struck for him: the words say why, over the room left light and
  // free, and go at his next touch or step once they have been read, as the stick's hint does.
  void ShowSpellsCastThemselvesHint() {
    _tutorialScreenBG->SetActive(false);
    ChangeStateTransparentBlock(false);
    _spellGunText->SetActive(true);
    CheckKeyForCloseScreen({this, [this] { _tutorialScreenBG->SetActive(true); }}).Forget();
  }

  void ShowSwipeHint() {
    ChangeStateTransparentBlock(true);
    _firstTutorialHand->SetActive(true);
    _firstTutorialHandAnimator->SetTrigger(EnumName(TutorialAnimType::SwipeUpAndRight));
    CheckKeyForCloseScreen().Forget();
  }

  Ref<SceneObject> _firstTutorialHand;
  Ref<Animator> _firstTutorialHandAnimator;
  /// Whether the words shown ask him to walk, as the stick's hints and the angel's do.
  bool _asksToWalk = false;
  /// Whether they ask him to stand by an enemy, as the spell's words where the spells fire by themselves do.
  bool _asksToStand = false;
  Ref<SceneObject> _tutorialHand;
  /// What the spell-gun hint says.
  Ref<SceneObject> _spellGunText;
  Ref<SceneObject> _tutorialScreenBG;
  Inject<SpellGunButtonsHolder> _spellGunButtonsManager;
  Inject<AbilitiesActivationConfig> _abilitiesActivationConfig;
  Inject<LocalDataBase> _localDataBase;
  Ref<JoystickController> _joystickController;
  Ref<SpellGunButton> _spellButton;
  Task<> _lessonWatch;
};
TORVANE_TYPE(GameSessionTutorial);

}  // namespace torvane
