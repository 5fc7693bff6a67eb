#include "game/effects/shells/shell_storage_impl.h"

#include "game/effects/shells/shell_view.h"

namespace torvane {

ShellElement* ShellStorageImpl::FindLive(const Ref<ShellView>& shellView) const {
  const Shared<ShellElement>* element = _shells.Find(shellView);
  return element && std::ranges::count(ToDelete, shellView) == 0 ? element->Get() : nullptr;
}

bool ShellStorageImpl::IsShellCheckedOnCreate(const Ref<ShellView>& shellView) const {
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
  const auto isDue = [this](const Contact& contact) { return IsShellCheckedOnCreate(contact.shellView); };
  std::vector<Contact> due;
  std::copy_if(PostponedHitSomeone.rbegin(), PostponedHitSomeone.rend(), std::back_inserter(due), isDue);
  std::erase_if(PostponedHitSomeone, isDue);
  return due;
}

}  // namespace torvane
