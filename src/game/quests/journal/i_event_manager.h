#pragma once

#include "game/quests/journal/game_event_records.h"

namespace torvane {

/// The journal of notable game events, from which guild quests are counted: `AddEvent(journal::ChapterFinished{3})`.
/// A line that cannot be written is logged and lost; no caller is cut short by it.
class IEventManager {
 public:
  virtual ~IEventManager() = default;

  /// Writes the record at once.
  template <class T>
  void AddEvent(const T& record) {
    Append(journal::LineOf(record));
  }
  /// Holds the record until `SaveGameEvents`.
  template <class T>
  void AddGameEvent(const T& record) {
    Hold(journal::LineOf(record));
  }
  virtual void SaveGameEvents() = 0;

  /// Adds to the held record of its type, or replaces that if it is of another room.
  template <class T>
  void AddStackableEvent(const T& record) {
    Stack(typeid(T), record);
  }
  /// Writes the held record of a type, which stays held.
  template <class T>
  void UnloadEvent() {
    Unload(typeid(T));
  }

  virtual std::string GetCurrentPath() const = 0;
  /// Switches to the other file, and empties it.
  virtual void SetNextPath() = 0;
  /// `SetNextPath`, and drops the held stackables.
  virtual void NextSwitcher() = 0;

 protected:
  virtual void Append(std::string_view lines) = 0;
  virtual void Hold(std::string_view line) = 0;
  virtual void Stack(const std::type_info& type, const journal::Stackable& record) = 0;
  virtual void Unload(const std::type_info& type) = 0;
};

}  // namespace torvane
