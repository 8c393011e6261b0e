#pragma once
// Engine: owns the clock, the scheduler, the scenes and the objects, and runs
// the frame loop. There is one Engine at a time (Engine::Current()); tests
// make their own and step it with a fixed dt, so a seed and a script give the
// same run every time.
//
// Frame order (Step), fixed and relied on by the game:
//   1. clock advance (scaled dt = real dt x time scale)
//   2. Input hooks (window events, pointer routing)
//   3. Physics hooks (trigger circles), only when scaled dt > 0
//   4. due timed calls, in due-time order
//   5. Start for components not yet started, then Update in creation order
//   6. routines resumed, in start order
//   7. Late hooks (clips, tweens, widgets)
//   8. deferred destruction
//   9. scene loading: progress, then activation and the scene-loaded
//      notification (before the new scene's objects start)
//  10. Draw hooks
//
// Not for: threads. Everything runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/game_context.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/timed_calls.h"

namespace cancha {

enum class FramePhase { Input, Physics, Late, Draw };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The live engine. Asserts that there is one.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // ---- time
  const Clock& clock() const { return clock_; }
  /// 0 pauses scaled time; negative values are treated as 0.
  void SetTimeScale(float scale);
  float timeScale() const { return clock_.timeScale; }
  void SetTargetFrameRate(int fps) { clock_.targetFrameRate = fps; }
  /// Screen-sleep setting (the window keeps the screen awake while false).
  void SetScreenSleep(bool allowSleep) { screenSleep_ = allowSleep; }
  bool screenSleep() const { return screenSleep_; }

  // ---- frames
  /// Runs one frame of `unscaledDt` real seconds. Headless stepping may let
  /// one step stand for `frames` equal frames in which nothing is due; the
  /// clock then tells their length in frameDeltaTime.
  void Step(float unscaledDt, int frames = 1);
  /// Runs one frame of `frameDt`, or `frames` of them in one step (as
  /// Step(frames x frameDt, frames) would) when that first frame turns out
  /// idle: every input and physics hook that ran said it ran no game code
  /// (NoteHookIdle), and the rest of the frame would only run per-frame
  /// Updates: no later-phase hooks, no component able to start, no routine
  /// waiting on a predicate, a frame or real time, nothing queued for
  /// destroying or loading. Its hooks then stand for the first of the frames,
  /// and the rest of the step for all of them. The caller vouches, as for
  /// Step with frames, that nothing scheduled falls due before the last one.
  /// Returns the frames the step stood for.
  int StepStretching(float frameDt, int frames);
  /// Said by a frame hook that called no game code this frame (the trigger
  /// world with no contact to hand out); see StepStretching.
  void NoteHookIdle() { ++idleHooks_; }
  /// Said by game code that changed something the next frame builds on even
  /// with nothing else changed (a rival listed on contact: the next frame's
  /// contact may list another or send him to the tackle check): headless
  /// stepping then gives the next frame a step of its own instead of merging
  /// it with idle ones.
  void NoteNextFrameMatters() { ++nextFrameNotes_; }
  uint64_t nextFrameNotes() const { return nextFrameNotes_; }
  /// Runs `n` frames of `dt` each.
  void RunFrames(int n, float dt = 1.0f / 60.0f);
  /// Runs frames of `dt` until `seconds` of real time have passed.
  void RunSeconds(float seconds, float dt = 1.0f / 60.0f);
  /// Scaled seconds during which nothing scheduled is due: no timed call,
  /// no scaled routine wait. 0 when a routine waits on frames, predicates or
  /// real time. Headless runs use it to take one long step over idle time;
  /// it knows nothing of per-frame Update work, which the caller must own.
  double IdleScaledTime() const;
  /// Adds a hook run every frame in `phase`; returns an id for RemoveFrameHook.
  int AddFrameHook(FramePhase phase, std::function<void()> fn);
  void RemoveFrameHook(int id);

  // ---- objects
  /// A new active object in the current scene (or under `parent`).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Destroys at the end of the frame (children too). Safe to call twice.
  void Destroy(GameObject& obj);
  void Destroy(Component& c);
  /// The root object `obj` survives scene loads.
  void DontDestroyOnLoad(GameObject& obj);
  /// First active object with that name, in every loaded scene; nullptr when none.
  GameObject* Find(std::string_view name) const;
  /// Any object, active or not, with that name.
  GameObject* FindIncludingInactive(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    // The first live T, active or not, only changes when something is
    // destroyed, so that answer is kept per type until then (matches ask
    // for their controller many times a frame).
    struct Slot {
      uint64_t epoch = 0;
      T* found = nullptr;
    };
    static thread_local Slot slot;
    if (includeInactive && slot.epoch == destroyEpoch_ && slot.found) return slot.found;
    for (Component* c : components_) {
      if (!c || c->destroyPending_) continue;
      if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(c)) {
        if (includeInactive) slot = Slot{destroyEpoch_, t};
        return t;
      }
    }
    return nullptr;
  }
  /// Every live component in creation order (entries may be null mid-frame).
  const std::vector<Component*>& components() const { return components_; }

  // ---- scenes
  void RegisterScene(int index, std::string name, SceneBuilder build);
  /// Replaces the current scene at the end of this frame.
  void LoadScene(int index);
  /// Starts an asynchronous load (see AsyncLoad).
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int index);
  int activeSceneIndex() const { return active_ ? active_->buildIndex : -1; }
  Scene* activeScene() const { return active_.get(); }
  /// Called after each scene activation with the new build index.
  int SubscribeSceneLoaded(std::function<void(int)> fn);
  void UnsubscribeSceneLoaded(int id);

  // ---- the rest
  RoutineScheduler& routines() { return routines_; }
  /// Counts changes of anything that places or switches objects in the
  /// scene: a transform written with a new value, a parent, an activation or
  /// an enabled flag changed, a component added, an object or component
  /// marked for destroying. Unchanged, nothing in the scene has moved or
  /// appeared, gone or been switched since it was last read.
  uint64_t sceneChanges() const { return sceneChanges_; }
  TimedCalls& timedCalls() { return timedCalls_; }
  /// Delivers OnApplicationPause to every component.
  void SetApplicationPaused(bool paused);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// Everything the run shares: preferences, texts, sound, randomness and
  /// the parts of the layers above (platform/core/game_context.h).
  GameContext& context() { return context_; }

 private:
  friend class GameObject;
  friend class Component;
  void NoteActivation() {
    ++activationEpoch_;
    ++sceneChanges_;
  }

  void RegisterComponent(Component* c);
  // Step's parts: the clock, the input and physics phases (returning the
  // hooks run), and everything after them.
  void StartStep(float unscaledDt, int frames);
  size_t EarlyPhases();
  void LaterPhases();
  bool RestOfFrameIdle() const;
  size_t RunHooks(FramePhase phase);
  bool HasHooks(FramePhase phase) const { return !hooks_[static_cast<size_t>(phase)].empty(); }
  void StartPass();
  void UpdatePass();
  void RunUpdate(Component* c);
  void DestroyPass();
  void DestroyNow(GameObject& obj);
  /// Frees the objects of one destroy batch (already destroyed) from their scenes.
  void FreeObjects(const std::vector<GameObject*>& objs);
  void DestroyComponentNow(Component& c);
  void SceneLoadPass();
  void ActivateScene(int index);
  void MarkDestroy(GameObject& obj);
  GameObject* FindIf(const std::function<bool(const GameObject&)>& pred) const;

  // First, so it is destroyed last: objects may use their parts to the end.
  GameContext context_;
  Clock clock_;
  int stepFrames_ = 1;  // the frames the current step stands for
  bool screenSleep_ = true;
  bool quitRequested_ = false;
  uint64_t nextComponentSeq_ = 1;
  std::vector<Component*> components_;
  std::vector<Component*> toStart_;  // created, not started yet (null once destroyed)
  std::vector<Component*> updaters_;  // those with an Update of their own, creation order
  std::vector<size_t> liveUpdaters_;  // indices in updaters_ of those that could run, see UpdatePass
  uint64_t liveActivation_ = ~0ull, liveDestroy_ = ~0ull, liveStarts_ = ~0ull;
  uint64_t starts_ = 0;               // components started so far
  uint64_t activationEpoch_ = 0;     // bumped by anything that may let a component start
  uint64_t sceneChanges_ = 0;        // see sceneChanges()
  uint64_t startedEpoch_ = ~0ull;    // the epoch the last start pass saw
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  RoutineScheduler routines_;
  TimedCalls timedCalls_;

  struct Hook {
    int id;
    std::function<void()> fn;
    bool removed = false;
  };
  // One list per phase; boxed, so a running hook may add hooks without
  // moving itself. Removed hooks are dropped once no hook is running.
  static constexpr size_t kPhases = 4;
  std::vector<std::unique_ptr<Hook>> hooks_[kPhases];
  int nextHookId_ = 1;
  uint64_t idleHooks_ = 0;       // hooks that said they called no game code, see NoteHookIdle
  uint64_t nextFrameNotes_ = 0;  // see NoteNextFrameMatters
  int hookDepth_ = 0;
  bool hooksRemoved_ = false;

  std::unordered_map<int, std::pair<std::string, SceneBuilder>> sceneBuilders_;
  std::unique_ptr<Scene> active_;
  Scene persistent_;
  std::vector<std::shared_ptr<AsyncLoad>> loads_;
  int pendingSyncLoad_ = -1;
  std::vector<std::pair<int, std::function<void(int)>>> sceneLoadedSubs_;
  int nextSubId_ = 1;

  // Changes whenever anything may be destroyed; unique across engines, so a
  // kept FindObjectOfType answer never outlives its engine or its object.
  uint64_t destroyEpoch_ = NextEpoch();
  static uint64_t NextEpoch();
};

}  // namespace cancha
