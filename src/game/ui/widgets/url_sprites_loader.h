#pragma once

#include "engine/async/task.h"
#include "engine/base/ordered_map.h"
#include "engine/render/bitmap.h"
#include "game/prelude.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {

/// Downloads pictures by address and keeps them. Callers of an address that is on its way share its download.
class URLSpritesLoader : public Object, public virtual ISpritesLoader {
 public:
  /// Calls back with the picture, at once when it is kept. A failed download calls nobody back, and the next request
  /// for that address downloads it anew.
  void LoadSprite(const std::string& id, Action<Shared<Sprite>> callBack) override;
  /// Forgets a kept picture; any other is ignored.
  void UnloadSprite(const Shared<Sprite>& sprite) override;
  void UnloadAll() override;
  bool IsSomethingLoading() const override { return _operationsCount > 0; }

 protected:
  static Shared<Sprite> CreateSprite(const std::string& id, Bitmap picture);
  static void DestroySprite(Shared<Sprite>& sprite);
  /// The first key of the value; empty for none.
  static std::optional<std::string> GetKey(const OrderedMap<std::string, Shared<Sprite>>& dictionary,
                                           const Shared<Sprite>& value);

 private:
  Task<> Download(std::string id);

  OrderedMap<std::string, Shared<Sprite>> _sprites;
  OrderedMap<std::string, std::vector<Action<Shared<Sprite>>>> _actions;
  int _operationsCount = 0;
};

}  // namespace torvane
