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
  /// Whether the bubble stands under what it points at, where the canvas has room for it there: for a button at the
  /// foot of a window, whose bubble above it would cover the window's own rows.
  bool Under = false;
};

}  // namespace torvane
