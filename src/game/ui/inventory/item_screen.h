#pragma once

#include "game/ui/screens/modal_screen_base.h"

namespace torvane {

class SerializableItem;

/// The item that an item screen shows.
class ItemScreenData : public IScreenData {
 public:
  explicit ItemScreenData(Shared<SerializableItem> item) : Item(std::move(item)) {}

  const Shared<SerializableItem> Item;
};

/// One item, with its parameters and what can be done with it.
class ItemScreen : public ModalScreenBase {
 public:
  const Shared<SerializableItem>& Item() const { return _item; }

 private:
  Shared<SerializableItem> _item;
};

}  // namespace torvane
