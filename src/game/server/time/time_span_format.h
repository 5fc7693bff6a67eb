#pragma once

#include "engine/base/date_time.h"
#include "game/prelude.h"

namespace torvane {

/// The short localised texts of timers. Numbers are shown without their sign.
namespace TimeSpanFormat {

using Label = std::string_view;

/// "1 d 2 h 3 min"; with seconds, "1 d 2 h" or "2 h 3 min 4 sec".
std::string Format(TimeSpan timeSpan, bool viewSeconds);
std::string Format(TimeSpan timeSpan, Label days, Label hours, Label minutes);
std::string Format(TimeSpan timeSpan, Label days, Label hours, Label minutes, Label seconds);

/// The two or three largest units: "2h 3m", "2h 3m 4s".
std::string FormatMini2Sign(TimeSpan timeSpan);
std::string FormatMini3Sign(TimeSpan timeSpan);
std::string ShortFormat2Sign(TimeSpan timeSpan, Label days, Label hours, Label minutes, Label seconds);
std::string ShortFormat3Sign(TimeSpan timeSpan, Label days, Label hours, Label minutes, Label seconds);

/// "3 days", or "5 hours".
std::string FormatLong(TimeSpan timeSpan);
/// "100:05:07".
std::string FormatTimer(TimeSpan timeSpan);
/// "3 h ago", or "now".
std::string AgoFormat(DateTime agoTime);
std::string AgoFormat(TimeSpan timeSpan, Label days, Label hours, Label minutes, Label now, Label ago);
/// The rich text of a video that is free again in a while.
std::string AdsTimeFormat(TimeSpan timeSpan);

}  // namespace TimeSpanFormat

}  // namespace torvane
