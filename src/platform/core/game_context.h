#pragma once
// GameContext: everything a run shares, in one place. Each Engine owns one
// (engine.context()); `Game()` is the context of the live engine. It is the
// one way to reach a shared object:
//
//   Game().prefs()      the player's preferences     (platform/prefs)
//   Game().loc()        the texts of the language     (platform/i18n)
//   Game().audio()      the sound service             (platform/audio)
//   Game().random()     the run's shared random source
//   Game().seed()       the run's seed; SeedFor(seed, stream) for the others
//   Game().Part<T>()    any other part, made on first use: the physics glue,
//                       the clip table, the parts of the layers above (the
//                       career's store: Game().Part<GameStore>())
//   Game().FindPart<T>() a single component of the run or of the scene (the
//                       game manager, the match controller, the main menu):
//                       it joins with Game().Use(this) when it wakes and
//                       leaves with Game().StopUsing(this); nullptr when none
//                       is alive. Never Part<T>() for those: the context
//                       makes no components.
//
// The platform's parts are named here but defined in their own folders, so
// this header includes none of them; a layer above registers its part by
// type, so the platform never names it. Parts are made on first use and die
// with the context (after every object of its engine), so a test's engine is
// a fresh context and nothing leaks from one test to the next.
//
// Code that runs with no engine at all (tools, a unit test of a record) gets
// a spare context of its own, alive until the program ends.
//
// Not for: threads. The context belongs to the game's thread; the parts
// are looked up on every frame (the match's pitch, its controller), so a
// lookup is an index into a small table, with no lock and no hashing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace cancha {

class PlayerPrefs;
class Localization;
class AudioService;

class GameContext {
 public:
  GameContext() = default;
  ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // ---- the platform's parts (each defined beside its type)
  /// The preferences; made at PlayerPrefs::DefaultPath() unless one was used.
  PlayerPrefs& prefs();
  /// The texts; made over AssetsDir()/"i18n" unless one was used.
  Localization& loc();
  /// The sound; a silent service unless one was used.
  AudioService& audio();

  // ---- randomness
  /// The run's shared source: every draw that has no source of its own.
  RandomSource& random() { return random_; }
  /// The seed the run was started with (0 until SeedRun).
  uint64_t seed() const { return seed_; }
  /// Starts the run's randomness from `seed`: the shared source is reseeded
  /// and every source made afterwards that takes its stream of the run's
  /// seed (SeedFor(seed(), ...)) draws from it.
  void SeedRun(uint64_t seed) {
    seed_ = seed;
    random_.Seed(seed);
  }

  // ---- parts
  /// The part of type T, made (default-constructed) on first use.
  template <class T>
  T& Part() {
    const size_t key = PartKey<T>();
    if (key < parts_.size() && parts_[key].used) return *static_cast<T*>(parts_[key].used);
    // Made before the slot is taken: a part's constructor may ask for
    // another part and so grow the table.
    std::shared_ptr<T> made = (key < parts_.size() && parts_[key].owned) ? nullptr : std::make_shared<T>();
    Slot& s = SlotOf<T>();
    if (!s.owned) s.owned = std::move(made);
    s.used = s.owned.get();
    return *static_cast<T*>(s.used);
  }
  /// The part of type T, or nullptr when nobody has made it yet.
  template <class T>
  T* FindPart() {
    const size_t key = PartKey<T>();
    if (key >= parts_.size()) return nullptr;
    const Slot& s = parts_[key];
    return static_cast<T*>(s.used ? s.used : s.owned.get());
  }
  /// Makes `part` (not owned) the part of type T; nullptr goes back to the
  /// context's own one. Returns the part used before (nullptr when none was
  /// made), so a caller can put it back.
  template <class T>
  T* Use(T* part) {
    Slot& s = SlotOf<T>();
    T* before = static_cast<T*>(s.used);
    s.used = part ? part : s.owned.get();
    return before;
  }
  /// Goes back from `part` to the context's own T, if `part` is the one in
  /// use (a single component leaving: see below).
  template <class T>
  void StopUsing(T* part) {
    const size_t key = PartKey<T>();
    if (key >= parts_.size()) return;
    Slot& s = parts_[key];
    if (s.used == part) s.used = s.owned.get();
  }
  /// Makes T's part a new T built from `args`, owned by the context (the
  /// one made before, if any, is dropped).
  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    auto made = std::make_shared<T>(std::forward<Args>(args)...);
    Slot& s = SlotOf<T>();
    s.owned = std::move(made);
    s.used = s.owned.get();
    return *static_cast<T*>(s.used);
  }

  /// Drops every part. The engine calls it once its objects are gone; a
  /// part asked for while the others are dropped is made afresh and lives
  /// until the context dies.
  void DropParts();

 private:
  struct Slot {
    std::shared_ptr<void> owned;
    void* used = nullptr;
  };
  /// A small number of its own for each type asked for, the same in every
  /// context: the type's place in the table.
  static size_t NextPartKey();
  template <class T>
  static size_t PartKey() {
    static const size_t key = NextPartKey();
    return key;
  }
  template <class T>
  Slot& SlotOf() {
    const size_t key = PartKey<T>();
    if (key >= parts_.size()) parts_.resize(key + 1);
    return parts_[key];
  }

  std::vector<Slot> parts_;
  RandomSource random_;
  uint64_t seed_ = 0;
};

/// The context of the live engine; the spare context when none runs.
GameContext& Game();

/// A member of a scene's single component (the pitch, the CPU controller):
/// the component is the context's part T from its construction, unless
/// another T already is, until it dies.
///   class Campo : public Component { ... ContextMember<Campo> member_{this}; };
template <class T>
class ContextMember {
 public:
  explicit ContextMember(T* self) : self_(self) {
    if (!Game().FindPart<T>()) Game().Use(self_);
  }
  ~ContextMember() { Game().StopUsing(self_); }
  ContextMember(const ContextMember&) = delete;
  ContextMember& operator=(const ContextMember&) = delete;

 private:
  T* self_;
};

}  // namespace cancha
