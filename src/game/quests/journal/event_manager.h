#pragma once

#include <map>
#include <typeindex>

#include "game/quests/journal/i_event_manager.h"

namespace torvane {

/// Keeps the journal in two files that take turns: one is written while the other is read.
class EventManager : public Object, public virtual IEventManager {
 public:
  EventManager();

  void SaveGameEvents() override;
  std::string GetCurrentPath() const override;
  void SetNextPath() override;
  void NextSwitcher() override;

 protected:
  void Append(std::string_view lines) override;
  void Hold(std::string_view line) override { _gameEvents += line; }
  void Stack(const std::type_info& type, const journal::Stackable& record) override;
  void Unload(const std::type_info& type) override;

 private:
  std::map<std::type_index, journal::Stackable> _stackables;
  std::string _gameEvents;
  int _flip = 0;
};

}  // namespace torvane
