#pragma once

#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager_user.h"
#include "game/ui/tooltips/tooltip_screen_data.h"

namespace torvane {

class ISoundManager;

/// Opens a tooltip that points at a UI object. A blank group means a key that has none; `side` is the side of the
/// target on which the bubble stands where the canvas has room for it.
class TooltipHelper : public Object, public virtual IScreenManagerUser {
 public:
  void SetScreenManager(Ref<ScreenManager> screenManager) override { _screenManager = std::move(screenManager); }

  void ShowToolTip(const Ref<SceneObject>& target, const std::string& key, const std::string& group = {},
                   const std::string& screenName = ScreensNames::Tooltip,
                   TooltipType tooltipType = TooltipType::Message, Shared<ITooltipData> tooltipData = nullptr);
  void ShowToolTipWithHeader(const Ref<SceneObject>& target, const std::string& headerKey,
                             const std::string& headerGroup, const std::string& descriptionKey,
                             const std::string& descriptionGroup, const std::string& screenName = ScreensNames::Tooltip,
                             Shared<ITooltipData> tooltipData = nullptr,
                             TooltipSide side = TooltipSide::TowardTheMiddle);
  void ShowToolTipNotTranslate(const Ref<SceneObject>& target, std::string text,
                               const std::string& screenName = ScreensNames::Tooltip,
                               TooltipType tooltipType = TooltipType::Message,
                               Shared<ITooltipData> tooltipData = nullptr, Ref<RectTransform> clearOf = nullptr,
                               TooltipSide side = TooltipSide::TowardTheMiddle);
  void ShowToolTipWithHeaderNotTranslate(const Ref<SceneObject>& target, std::string header, std::string body,
                                         const std::string& screenName = ScreensNames::Tooltip,
                                         Shared<ITooltipData> tooltipData = nullptr,
                                         TooltipSide side = TooltipSide::TowardTheMiddle);
  /// Under the target where the canvas has room for it.
  void ShowToolTipUnder(const Ref<SceneObject>& target, const std::string& key);
  /// Clicks, and says what a currency is for.
  void ShowConsumableTooltip(const Ref<SceneObject>& target, const std::string& consumableName,
                             TooltipSide side = TooltipSide::TowardTheMiddle);

 private:
  void Show(const std::string& screenName, const Shared<TooltipScreenData>& data);

  Inject<ISoundManager> _soundManager;
  Ref<ScreenManager> _screenManager;
};

}  // namespace torvane
