#pragma once

#include <tuple>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class SceneObject;
class Transform;

/// What a scene object and its components can both do: reach the object, its transform, and components by class or
/// interface. Destroyed components are never found.
class SceneMember : public Object {
 public:
  const Ref<SceneObject>& GetSceneObject() const { return _sceneObject; }
  const Ref<Transform>& GetTransform() const { return _transform; }

  /// Empty if there is none.
  template <class T>
  Ref<T> GetComponent() const {
    return FindFirst<T>(Where::Self, true);
  }
  /// This object first, then its descendants, depth first. Inactive descendants only on request.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    return FindFirst<T>(Where::Children, includeInactive);
  }
  /// This object first, then its ancestors. Inactive ancestors only on request.
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const {
    return FindFirst<T>(Where::Parents, includeInactive);
  }

  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return FindAll<T>(Where::Self, true);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    return FindAll<T>(Where::Children, includeInactive);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const {
    return FindAll<T>(Where::Parents, includeInactive);
  }
  /// `GetComponentsInChildren` of each class, in one walk: appended to the list of its class, in the same order.
  template <class... T>
  void AddComponentsInChildren(std::tuple<std::vector<Ref<T>>...>& found, bool includeInactive = false) const {
    const Visitor collect = [](Object& component, void* result) {
      auto& lists = *static_cast<std::tuple<std::vector<Ref<T>>...>*>(result);
      const auto add = [&]<class Each>(std::vector<Ref<Each>>& list) {
        if (Each* match = ObjectCast<Each>(&component)) list.emplace_back(match, detail::ControlOf(&component));
      };
      (add(std::get<std::vector<Ref<T>>>(lists)), ...);
      return false;
    };
    Search(Where::Children, includeInactive, collect, &found);
  }

 private:
  friend class SceneObject;

  enum class Where { Self, Children, Parents };
  /// Answers true to end the search.
  using Visitor = bool (*)(Object& component, void* result);

  bool Search(Where where, bool includeInactive, Visitor visit, void* result) const;

  template <class T>
  Ref<T> FindFirst(Where where, bool includeInactive) const {
    Ref<T> found;
    const Visitor keep = [](Object& component, void* result) {
      T* match = ObjectCast<T>(&component);
      if (match) *static_cast<Ref<T>*>(result) = {match, detail::ControlOf(&component)};
      return match != nullptr;
    };
    Search(where, includeInactive, keep, &found);
    return found;
  }

  template <class T>
  std::vector<Ref<T>> FindAll(Where where, bool includeInactive) const {
    std::vector<Ref<T>> found;
    const Visitor collect = [](Object& component, void* result) {
      if (T* match = ObjectCast<T>(&component)) {
        static_cast<std::vector<Ref<T>>*>(result)->emplace_back(match, detail::ControlOf(&component));
      }
      return false;
    };
    Search(where, includeInactive, collect, &found);
    return found;
  }

  Ref<SceneObject> _sceneObject;
  Ref<Transform> _transform;
};

}  // namespace engine
