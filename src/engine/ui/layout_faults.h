#pragma once

#include <string>
#include <vector>

namespace engine {

/// The least size of type, in canvas pixels, that a screen may show: what the tests and the gallery hold every layout
/// to.
inline constexpr float kSmallestText = 30;

/// What a player would take for an unfinished screen in what is shown now, read from the layout alone: a text that does
/// not fit its box, is smaller than `smallestTextSize` canvas pixels or shows a term's key; a text or a control that
/// the screen's edge cuts; two texts of one layer over each other; a text that a shape's edge runs through; a text
/// over a control of a layer below that shows through what lies between them. A line for each, naming the objects by
/// their paths. Above 0, `leastCanvasScale` is the scale of a plain screen's canvas in this window: a text that is
/// drawn smaller on the screen than `smallestTextSize` on that canvas, as on a canvas that shrinks its screen's words
/// below a plain one's, is a fault too.
std::vector<std::string> FindLayoutFaults(float smallestTextSize, float leastCanvasScale = 0);

}  // namespace engine
