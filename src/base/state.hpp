#pragma once
// The registry of shared states: one object per type, registered once at start and kept until
// the process ends. Commands look their states up by type.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "base/panic.hpp"

namespace quorvel::base {

class StateRegistry {
 public:
  // Registering a second object of one type is a fatal start-up error.
  template <class T>
  void manage(std::shared_ptr<T> state) {
    std::lock_guard lock(m_);
    auto [it, inserted] = states_.emplace(std::type_index(typeid(T)), state);
    if (!inserted) {
      panic(std::string("state for type '") + typeid(T).name() +
            "' is already managed by the application");
    }
  }

  // The registered object, or null when none of that type was registered.
  template <class T>
  std::shared_ptr<T> try_get() const {
    std::lock_guard lock(m_);
    auto it = states_.find(std::type_index(typeid(T)));
    if (it == states_.end()) return nullptr;
    return std::static_pointer_cast<T>(it->second);
  }

  // Asking for a state that was never registered is a programming error.
  template <class T>
  std::shared_ptr<T> get() const {
    auto state = try_get<T>();
    if (!state) panic(std::string("state not managed: ") + typeid(T).name());
    return state;
  }

 private:
  mutable std::mutex m_;
  std::map<std::type_index, std::shared_ptr<void>> states_;
};

}  // namespace quorvel::base

namespace quorvel::base {

// A shared state behind one blocking mutex, held by a command for its whole body.
template <class T>
struct Locked {
  template <class... A>
  explicit Locked(A&&... args) : value(std::forward<A>(args)...) {}
  std::mutex mutex;
  T value;
};

}  // namespace quorvel::base
