#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace torvane {

class BetterButton;
class ChooseAbilityButtonComponents;

enum class GamblerCardSlotState { Active, Inactive };

/// A place on the table.
class GamblerCardSlot : public Component {
 public:
  void Describe(Archive& archive) override;
  const Ref<ChooseAbilityButtonComponents>& Card() const { return _card; }
  /// The card stays where it is on the screen.
  void SetCard(Ref<ChooseAbilityButtonComponents> card);

  GamblerCardSlotState State = GamblerCardSlotState::Active;
  Ref<SceneObject> GlowHelp;

 private:
  Ref<ChooseAbilityButtonComponents> _card;
};

/// The answers to a sharper's question. Either button may be absent.
class SharperButtonsPanel : public Component {
 public:
  void Describe(Archive& archive) override;
  virtual void SetActive(bool flag);
  void SetActions(const Action<>& onAccept, const Action<>& onDecline);
  void DisableAndHideButtons();
  void SetButtonsInteractable(bool flag);
  void ShowButtonsWithSequence(const Tween& sequence, float duration);

  Ref<SceneObject> GlowHelp;

 protected:
  Ref<BetterButton> _acceptButton;

 private:
  Ref<BetterButton> _declineButton;
};

}  // namespace torvane
