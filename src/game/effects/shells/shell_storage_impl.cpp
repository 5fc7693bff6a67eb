/*
 * Keeps a volley's shells in numbered slots and does the bookkeeping that lets them come and go
 * while they are walked. A new shell takes the next slot; a removal nulls the slot's pointer at
 * once, but during a walk the handle and the packing wait until the last iterator is gone.
 * Iterators raise the walk count when made or copied and lower it through EndWalk when destroyed,
 * which leads on to Compact. Above the table, the volley's own lists decide whether a shell is new
 * or queued and hold back the contacts of new ones.
 */
#include "game/effects/shells/shell_storage_impl.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/transform.h"
#include "game/effects/shells/shell_view.h"

namespace torvane {

ShellTable::Iterator ShellTable::begin() const {
  // An empty table gives an iterator that has no table, so it counts as no walk and equals end()
  // at once.
  if (empty()) return {};
  Iterator first(this, _start, _count);
  first.Seek(_start);
  return first;
}

void ShellTable::Iterator::AskAhead() const {
  // In slots: a step of a shell's flight is short, so the lines must be asked for a few shells before they are read.
  constexpr size_t kFlightAhead = 8, kViewAhead = 4;
  if (const size_t far = _position + kFlightAhead; far < _limit) {
    if (const ShellElement* shell = _table->ShellAt(far)) __builtin_prefetch(&shell->_view);
  }
  if (const size_t near = _position + kViewAhead; near < _limit) {
    if (const ShellElement* shell = _table->ShellAt(near); shell && shell->_transform) {
      __builtin_prefetch(&shell->_transform->Moved, 1);
    }
  }
}

std::optional<size_t> ShellTable::PositionOf(const Ref<ShellView>& view) const {
  // The index is made with the first shell, so this test also keeps a fresh table from reading a
  // null one.
  if (_live == 0) return std::nullopt;
  const auto found = _index->find(view.GetControl());
  if (found == _index->end()) return std::nullopt;
  return found->second;
}

ShellElement* ShellTable::Find(const Ref<ShellView>& view) const {
  const std::optional<size_t> position = PositionOf(view);
  return position ? ShellAt(*position) : nullptr;
}

const Shared<ShellElement>& ShellTable::at(const Ref<ShellView>& view) const {
  const std::optional<size_t> position = PositionOf(view);
  if (!position) throw std::out_of_range("The shell is not in its volley");
  return ElementAt(*position);
}

void ShellTable::insert_or_assign(const Ref<ShellView>& view, Shared<ShellElement> element) {
  // A null element would read as a removed shell.
  if (!element.Get()) throw std::invalid_argument("A shell needs its element");
  if (const std::optional<size_t> known = PositionOf(view)) {
    ShellElement*& shell = ShellAt(*known);
    element->_view = view;
    element->_transform = shell->_transform;
    shell = element.Get();
    ElementAt(*known) = std::move(element);
    return;
  }
  // Packing comes before the slot is chosen, since it may lower _count. Blocks outlive it, so
  // another is made only when all are full: with no further block, at 16 slots, as 16 is (0 + 1) *
  // 16.
  Compact();
  if (!_first) {
    _first = std::make_unique<Block>();
  } else if (_count == (_more.size() + 1) * kBlock) {
    _more.push_back(std::make_unique<Block>());
  }
  element->_view = view;
  element->_transform = view.Get() ? view->GetTransform().Get() : nullptr;
  ShellAt(_count) = element.Get();
  ElementAt(_count) = std::move(element);
  if (!_index) _index = std::make_unique<std::unordered_map<const void*, size_t>>();
  _index->emplace(view.GetControl(), _count);
  ++_count;
  ++_live;
}

bool ShellTable::erase(const Ref<ShellView>& view) {
  if (_live == 0) return false;
  const auto found = _index->find(view.GetControl());
  if (found == _index->end()) return false;
  const size_t position = found->second;
  _index->erase(found);
  ShellAt(position) = nullptr;
  --_live;
  // The handle stays in its slot, and _held tells EndWalk that there is something to release.
  if (_walks > 0) {
    ++_held;
    return true;
  }
  // Moved out first: letting go of it may reach the table again.
  const Shared<ShellElement> gone = std::exchange(ElementAt(position), {});
  Compact();
  return true;
}

void ShellTable::EndWalk() const {
  if (--_walks > 0 || _held == 0) return;
  // Zeroed before anything is released: a release that walks the table itself then finds nothing
  // held and returns early. No held slot lies before _start, which Compact leaves alone during a
  // walk.
  _held = 0;
  auto& table = const_cast<ShellTable&>(*this);
  for (size_t position = _start; position < _count; ++position) {
    if (!ShellAt(position) && !ElementAt(position).IsEmpty()) const auto gone = std::exchange(ElementAt(position), {});
  }
  table.Compact();
}

void ShellTable::Compact() {
  const size_t removed = _count - _live;
  if (_walks > 0 || removed == 0) return;
  if (_live == 0) {
    _count = _start = 0;
    return;
  }
  // Shells mostly go in the order in which they were fired, so the removed gather at the front, where walks need not
  // pass over them. The array is packed once the others are many, or the front is a block long.
  while (!ShellAt(_start)) ++_start;
  // The removed behind the first live shell. With 20 slots, 9 live and the first 3 gone, 11 are
  // removed and 8 of them lie inside, so the array is packed. With 8 slots, 3 live and the first 5
  // gone, none lie inside, and walks merely start at slot 5.
  const size_t inside = removed - _start;
  if (removed <= _live || (inside < kSlack && _start < kBlock)) return;
  size_t kept = 0;
  for (size_t position = _start; position < _count; ++position) {
    ShellElement*& shell = ShellAt(position);
    if (!shell) continue;
    // A shell only moves towards the front, into a slot already emptied, so the order of firing is
    // kept. The index must follow each move, or lookups would land on the wrong slot.
    if (kept != position) {
      (*_index)[shell->_view.GetControl()] = kept;
      ShellAt(kept) = std::exchange(shell, nullptr);
      ElementAt(kept) = std::exchange(ElementAt(position), {});
    }
    ++kept;
  }
  _count = kept;
  _start = 0;
}

void ShellTable::Clear() {
  // The blocks die when these locals leave scope, after the counts are zeroed, so whatever a
  // shell's release sets off finds an empty table.
  const auto gone = std::exchange(_first, {});
  const auto goneToo = std::exchange(_more, {});
  if (_index) _index->clear();
  _count = _live = _start = 0;
  _held = 0;
}

void ShellTable::Append(const ShellTable& other) {
  // The copy holds handles to the same elements rather than clones, in the same order but without
  // the gaps.
  for (const auto& [view, element] : other) insert_or_assign(view, element);
}

ShellElement* ShellStorageImpl::FindLive(const Ref<ShellView>& shellView) const {
  ShellElement* shell = _shells.Find(shellView);
  return shell && std::ranges::count(ToDelete, shellView) == 0 ? shell : nullptr;
}

bool ShellStorageImpl::IsShellCheckedOnCreate(const Ref<ShellView>& shellView) const {
  // A shell is new for as long as its view stands in NewShells; a view that was never added counts
  // as checked.
  return std::ranges::count(NewShells, shellView) == 0;
}

void ShellStorageImpl::AddShell(const Ref<ShellView>& shellView, Shared<ShellElement> shellElement) {
  _shells.insert_or_assign(shellView, std::move(shellElement));
  NewShells.push_back(shellView);
}

bool ShellStorageImpl::IsStartHit(const Ref<ShellView>& shellView, const Ref<Collider>& other) {
  if (IsShellCheckedOnCreate(shellView)) return false;
  PostponedHitSomeone.push_back({other, shellView});
  return true;
}

std::vector<ShellStorageImpl::Contact> ShellStorageImpl::TakeDueHits() {
  // One test serves the copy and the erasure, so a contact is either taken or kept. If a is new
  // and b is not, the contacts a1, b1, b2 give b2, b1 and leave a1. It does not ask whether the
  // shell is still in the table.
  const auto isDue = [this](const Contact& contact) { return IsShellCheckedOnCreate(contact.shellView); };
  std::vector<Contact> due;
  std::copy_if(PostponedHitSomeone.rbegin(), PostponedHitSomeone.rend(), std::back_inserter(due), isDue);
  std::erase_if(PostponedHitSomeone, isDue);
  return due;
}

}  // namespace torvane
