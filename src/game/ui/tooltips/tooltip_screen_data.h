#pragma once

#include "engine/serial/enum_names.h"
#include "game/ui/screens/screen_data.h"

namespace engine {
class RectTransform;
}

namespace torvane {

/// Which panel of a tooltip screen shows a request.
enum class TooltipType {
  Message,
  Cooling,
  CraftItem,
  ChapterRewardChest,
  Selling,
  ClanMember,
  UpdateInventorySlot,
  SlotInfo,
  PerkParam,
  SellItem,
  BattlePassChestReward,
  PortalsReward,
  Reward,
  RedButton
};
TORVANE_ENUM(TooltipType, Message, Cooling, CraftItem, ChapterRewardChest, Selling, ClanMember, UpdateInventorySlot,
             SlotInfo, PerkParam, SellItem, BattlePassChestReward, PortalsReward, Reward, RedButton);

/// Which side of its target a bubble stands on. Where the canvas has no room for it on the side asked for, it stands on
/// the other.
enum class TooltipSide {
  /// Toward the canvas's middle: above a target in the lower half, under one in the upper.
  TowardTheMiddle,
  /// For a button at the foot of a window, whose bubble above it would cover the window's own rows.
  Under,
  /// For a cell over the way on, a continue or a window's buttons, whose bubble under it would cover them.
  Above
};

/// What a special panel shows besides its texts.
class ITooltipData : public Object {};

/// For a `TooltipWithButtonsPanel`.
class TooltipWithButtonsData : public ITooltipData {
 public:
  TooltipWithButtonsData(std::vector<Action<>> buttonActions, std::vector<std::string> buttonTexts,
                         bool closeTooltipAfterClickButton)
      : ButtonActions(std::move(buttonActions)),
        ButtonTexts(std::move(buttonTexts)),
        CloseTooltipAfterClickButton(closeTooltipAfterClickButton) {}

  std::vector<Action<>> ButtonActions;
  std::vector<std::string> ButtonTexts;
  bool CloseTooltipAfterClickButton;
};

/// One request to a tooltip screen.
class TooltipScreenData : public IScreenData {
 public:
  TooltipScreenData(std::string translatedHeader, Ref<RectTransform> targetTransform,
                    torvane::TooltipType tooltipType = torvane::TooltipType::Message,
                    std::vector<Action<>> actions = {}, Shared<ITooltipData> tooltipData = nullptr,
                    std::string translatedDescription = {})
      : TranslatedHeader(std::move(translatedHeader)),
        TargetTransform(std::move(targetTransform)),
        TooltipType(tooltipType),
        Actions(std::move(actions)),
        TooltipData(std::move(tooltipData)),
        TranslatedDescription(std::move(translatedDescription)) {}

  /// The only text, when there is no description.
  std::string TranslatedHeader;
  /// What the arrow points at. It may be empty.
  Ref<RectTransform> TargetTransform;
  torvane::TooltipType TooltipType;
  std::vector<Action<>> Actions;
  Shared<ITooltipData> TooltipData;
  std::string TranslatedDescription;
  /// What the bubble must leave in view, such as the big button beside a tab: it keeps to its arrow's side of it,
  /// narrower if it must. It may be empty.
  Ref<RectTransform> ClearOf;
  TooltipSide Side = TooltipSide::TowardTheMiddle;
};

}  // namespace torvane
