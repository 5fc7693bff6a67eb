#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/maths/color.h"
#include "engine/base/ref.h"

namespace engine {

struct Bitmap;

/// A square picture, found by key. A key is the first of these that it matches:
///  - a row of content/sprites/*.csv, which gives another key for it;
///  - "colour:gold": no picture, but a colour for the shape of the image that shows it;
///  - a file content/sprites/KEY.svg;
///  - "flat:coin" in the colour icon set, or "game:broadsword" in the one-colour set, which is white;
///  - a bare name in the colour set, then in the one-colour set.
class Sprite : public Object {
 public:
  /// Empty if the key names nothing. The same key always gives the same object.
  static Shared<Sprite> Find(std::string_view key);
  /// As `Find`, but a key that names nothing is logged as an error. An empty key gives no sprite.
  static Shared<Sprite> Get(std::string_view key);

  Sprite(std::string key, std::string svg, std::optional<Color> shapeColor);
  /// A picture that is not in the content, such as a download. It is not found by its key.
  Sprite(std::string key, Bitmap picture);
  ~Sprite() override;

  const std::string& Name() const { return _key; }
  const std::optional<Color>& ShapeColor() const { return _shapeColor; }
  Bitmap Rasterise(int side) const;

 private:
  std::string _key;
  std::string _svg;
  std::optional<Color> _shapeColor;
  std::unique_ptr<Bitmap> _picture;
};

}  // namespace engine
