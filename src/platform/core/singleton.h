#pragma once
// Single-instance accessors.
//
// Singleton<T>: the one T component for the whole run. Instance() finds an
// existing T in the loaded scenes or creates an object "(singleton) T" that
// survives scene loads. Once the kept instance is destroyed (the program is
// shutting down) Instance() returns nullptr for good, so nothing recreates a
// store while the game closes.
//
// SingletonGameLogic<T>: the same, one per scene: no quitting flag and the
// created object dies with its scene.
//
// Use as a base: `class CargarBBDD : public Singleton<CargarBBDD> { ... };`
// The static state is reset when an Engine shuts down, so each test's engine
// starts clean.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/core/engine.h"

namespace cancha {

namespace detail {
template <class T>
std::string TypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> p(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
  std::string n = (status == 0 && p) ? p.get() : typeid(T).name();
  const auto pos = n.rfind("::");
  return pos == std::string::npos ? n : n.substr(pos + 2);
}
}  // namespace detail

template <class T, bool kSurvivesLoads>
class SingletonBase : public Component {
 public:
  static T* Instance() {
    if (kSurvivesLoads && quitting_) return nullptr;
    if (instance_) return instance_;  // the common case needs no lock
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    RegisterReset();
    if (!instance_) {
      instance_ = engine->FindObjectOfType<T>(true);
      if (!instance_) {
        GameObject& obj = engine->CreateObject("(singleton) " + detail::TypeName<T>());
        instance_ = &obj.AddComponent<T>();
        if (kSurvivesLoads) engine->DontDestroyOnLoad(obj);
      }
    }
    return instance_;
  }
  /// True once the kept instance has been destroyed.
  static bool IsQuitting() { return quitting_; }

 protected:
  ~SingletonBase() override {
    if (instance_ == static_cast<Component*>(this)) {
      instance_ = nullptr;
      if (kSurvivesLoads) quitting_ = true;
    }
  }

 private:
  static void RegisterReset() {
    if (resetRegistered_) return;
    resetRegistered_ = true;
    Engine::AtEveryShutdown([] {
      instance_ = nullptr;
      quitting_ = false;
    });
  }
  static inline T* instance_ = nullptr;
  static inline bool quitting_ = false;
  static inline bool resetRegistered_ = false;
  static inline std::mutex mutex_;
};

template <class T>
using Singleton = SingletonBase<T, true>;
template <class T>
using SingletonGameLogic = SingletonBase<T, false>;

}  // namespace cancha
