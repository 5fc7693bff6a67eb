#pragma once

#include "game/ui/screens/modal_screen_base.h"

namespace torvane {

class SerializableItem;

/// One item, with its parameters and what can be done with it.
class ItemScreen : public ModalScreenBase {
 public:
  const Shared<SerializableItem>& Item() const { return _item; }

 private:
  Shared<SerializableItem> _item;
};

}  // namespace torvane
