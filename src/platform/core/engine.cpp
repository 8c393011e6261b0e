#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/error_boundary.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

Engine* g_current = nullptr;

// Frames an asynchronous load takes to reach 0.9: enough for a loading
// panel to be seen moving, short enough not to slow tests down.
constexpr float kLoadProgressPerFrame = 0.3f;

}  // namespace

Engine::Engine() {
  assert(g_current == nullptr && "one Engine at a time");
  g_current = this;
  active_ = std::make_unique<Scene>();
  // Negative numbers mark scenes that were not loaded by index. The empty starting scene lets
  // CreateObject work before the first load.
  active_->buildIndex = -1;
  persistent_.buildIndex = -2;
  persistent_.name = "DontDestroyOnLoad";
}

Engine::~Engine() {
  // Scene objects first (their OnDestroy may still use the context's parts),
  // then the objects that survive loads, then the parts.
  for (auto* scene : {active_.get(), &persistent_}) {
    if (!scene) continue;
    for (auto& obj : scene->objects) {
      if (obj && !obj->parent()) MarkDestroy(*obj);
    }
  }
  DestroyPass();
  routines_.Clear();
  timedCalls_.Clear();
  for (auto& l : hooks_) l.clear();
  context_.DropParts();
  g_current = nullptr;
}

// Shared by all engines and starting at 1, so the 0 in an unused FindObjectOfType slot matches no
// engine.
uint64_t Engine::NextEpoch() {
  static uint64_t counter = 0;
  return ++counter;
}

Engine& Engine::Current() {
  assert(g_current && "no Engine is running");
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// A NaN fails the comparison and becomes 0 as well.
void Engine::SetTimeScale(float scale) { clock_.timeScale = scale > 0.0f ? scale : 0.0f; }

// ---------------------------------------------------------------- frames

void Engine::StartStep(float unscaledDt, int frames) {
  if (unscaledDt < 0.0f) unscaledDt = 0.0f;
  stepFrames_ = frames > 1 ? frames : 1;
  clock_.frameCount++;
  clock_.unscaledDeltaTime = unscaledDt;
  clock_.deltaTime = unscaledDt * clock_.timeScale;
  clock_.frameDeltaTime = frames > 1 ? clock_.deltaTime / static_cast<float>(frames) : clock_.deltaTime;
  clock_.unscaledTime += unscaledDt;
  clock_.time += clock_.deltaTime;
}

// Phases with nothing to do are passed over here, without a call: a
// headless step has no input, late or draw hooks and seldom destroys or
// loads anything.

size_t Engine::EarlyPhases() {
  size_t ran = 0;
  if (HasHooks(FramePhase::Input)) ran += RunHooks(FramePhase::Input);
  if (clock_.deltaTime > 0.0f && HasHooks(FramePhase::Physics)) ran += RunHooks(FramePhase::Physics);
  return ran;
}

void Engine::LaterPhases() {
  timedCalls_.Run(clock_.time);
  StartPass();
  UpdatePass();
  routines_.Step(clock_.frameCount, clock_.deltaTime, clock_.unscaledDeltaTime, stepFrames_);
  if (HasHooks(FramePhase::Late)) RunHooks(FramePhase::Late);
  if (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) DestroyPass();
  if (pendingSyncLoad_ >= 0 || !loads_.empty()) SceneLoadPass();
  if (HasHooks(FramePhase::Draw)) RunHooks(FramePhase::Draw);
}

void Engine::Step(float unscaledDt, int frames) {
  StartStep(unscaledDt, frames);
  EarlyPhases();
  LaterPhases();
}

int Engine::StepStretching(float frameDt, int frames) {
  const Clock start = clock_;
  StartStep(frameDt, 1);
  const uint64_t idleBefore = idleHooks_;
  const size_t ran = EarlyPhases();
  if (frames > 1 && idleHooks_ - idleBefore == ran && RestOfFrameIdle()) {
    // The hooks stood for the first frame; the rest of the step stands for
    // all: the clock's advance is taken back and made again, longer.
    clock_.frameCount = start.frameCount;
    clock_.time = start.time;
    clock_.unscaledTime = start.unscaledTime;
    StartStep(static_cast<float>(frames) * frameDt, frames);
  } else {
    frames = 1;
  }
  LaterPhases();
  return frames;
}

bool Engine::RestOfFrameIdle() const {
  // Hooks after the updates are not idle frames' to skip.
  if (HasHooks(FramePhase::Late) || HasHooks(FramePhase::Draw)) return false;
  // A component that can start would start in this frame.
  if (!toStart_.empty() && startedEpoch_ != activationEpoch_) return false;
  if (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) return false;
  if (pendingSyncLoad_ >= 0 || !loads_.empty()) return false;
  // A predicate (or a frame or real-time wait) is looked at in every frame.
  bool everyFrame = false;
  routines_.ScaledTimeUntilDue(everyFrame, true);
  return !everyFrame;
}

void Engine::RunFrames(int n, float dt) {
  for (int i = 0; i < n && !quitRequested_; ++i) Step(dt);
}

void Engine::RunSeconds(float seconds, float dt) {
  // The small margin absorbs rounding: a sum of steps just short of the end would otherwise cost
  // one more frame. `dt` must be positive, or the clock never gets there and only a quit request
  // ends the loop.
  const double end = clock_.unscaledTime + seconds - 1e-7;
  while (clock_.unscaledTime < end && !quitRequested_) Step(dt);
}

double Engine::IdleScaledTime() const {
  bool everyFrame = false;
  const double routines = routines_.ScaledTimeUntilDue(everyFrame);
  if (everyFrame) return 0.0;
  const double calls = timedCalls_.NextDue() - clock_.time;
  // With the next routine due in 2.0 seconds and a call due at 11.5 while the clock shows 10.0,
  // the answer is 1.5. An overdue call would give a negative value, which becomes 0.
  return std::max(0.0, std::min(routines, calls));
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
  hooks_[static_cast<size_t>(phase)].push_back(std::make_unique<Hook>(Hook{nextHookId_, std::move(fn)}));
  return nextHookId_++;
}

void Engine::RemoveFrameHook(int id) {
  for (auto& list : hooks_) {
    for (auto& h : list) {
      if (h->id == id) {
        // Only marked, because a hook may remove itself or another while its list is being walked.
        // RunHooks erases it later.
        h->removed = true;
        hooksRemoved_ = true;
      }
    }
  }
}

size_t Engine::RunHooks(FramePhase phase) {
  auto& list = hooks_[static_cast<size_t>(phase)];
  if (list.empty()) return 0;
  ++hookDepth_;
  size_t ran = 0;
  // Index loop: hooks added by a hook run in this same pass.
  for (size_t i = 0; i < list.size(); ++i) {
    Hook& h = *list[i];
    if (h.removed || !h.fn) continue;
    ++ran;
    Guarded("frame hook", h.fn);
  }
  --hookDepth_;
  if (hooksRemoved_ && hookDepth_ == 0) {
    for (auto& l : hooks_) {
      l.erase(std::remove_if(l.begin(), l.end(), [](const std::unique_ptr<Hook>& h) { return h->removed; }), l.end());
    }
    hooksRemoved_ = false;
  }
  return ran;
}

void Engine::UpdatePass() {
  // Most components with an Update sit inactive (clips waiting their turn):
  // the ones that can run are listed again only when something was
  // activated, destroyed or started.
  if (liveActivation_ != activationEpoch_ || liveDestroy_ != destroyEpoch_ || liveStarts_ != starts_) {
    liveActivation_ = activationEpoch_;
    liveDestroy_ = destroyEpoch_;
    liveStarts_ = starts_;
    liveUpdaters_.clear();
    for (size_t i = 0; i < updaters_.size(); ++i) {
      const Component* c = updaters_[i];
      if (c && c->started_ && c->isActiveAndEnabled()) liveUpdaters_.push_back(i);
    }
  }
  // While nothing is activated the listed components are all there is to
  // run, in creation order. Once an Update activates something, every later
  // component is looked at, as the list may miss it. Index loops: an Update
  // may create components.
  const uint64_t epoch = activationEpoch_;
  size_t from = 0;  // where a full look starts
  for (size_t k = 0; k < liveUpdaters_.size() && activationEpoch_ == epoch; ++k) {
    const size_t i = liveUpdaters_[k];
    from = i + 1;
    RunUpdate(updaters_[i]);
  }
  if (activationEpoch_ == epoch) return;
  for (size_t i = from; i < updaters_.size(); ++i) RunUpdate(updaters_[i]);
}

void Engine::RunUpdate(Component* c) {
  if (!c || !c->started_ || !c->isActiveAndEnabled()) return;
  Guarded("Update", [&] { c->Update(); });
}

void Engine::StartPass() {
  // Only components that have not started are looked at; those still
  // inactive wait in the list for a later frame. Index loop: a Start may
  // create components, which start in this same pass.
  // Nothing was created, activated or enabled since the last pass: the
  // components still waiting cannot start now either.
  if (toStart_.empty() || startedEpoch_ == activationEpoch_) return;
  // Taken before the loop, so anything a Start activates moves the epoch past this value and the
  // next frame looks again.
  startedEpoch_ = activationEpoch_;
  bool waiting = false;
  for (size_t i = 0; i < toStart_.size(); ++i) {
    Component* c = toStart_[i];
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      waiting = true;
      continue;
    }
    // Set before the call, so a Start that fails is not tried again. Raising starts_ makes
    // UpdatePass list the component in this same frame.
    c->started_ = true;
    ++starts_;
    Guarded("Start", [&] { c->Start(); });
  }
  if (!waiting) {
    toStart_.clear();
    return;
  }
  toStart_.erase(std::remove_if(toStart_.begin(), toStart_.end(), [](Component* c) { return !c || c->started_; }),
                 toStart_.end());
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  // A child joins its parent's scene, so one created under an object that survives loads survives
  // them too.
  Scene* scene = parent ? parent->scene() : active_.get();
  std::unique_ptr<GameObject> obj(new GameObject(*this, scene, std::move(name)));
  GameObject& ref = *obj;
  scene->objects.push_back(std::move(obj));
  if (parent) ref.SetParent(parent);
  return ref;
}

void Engine::RegisterComponent(Component* c) {
  c->seq_ = nextComponentSeq_++;
  components_.push_back(c);
  toStart_.push_back(c);
  if (c->hasUpdate_) updaters_.push_back(c);
  // Without this bump StartPass could take its early return and leave the new component waiting.
  NoteActivation();
}

void Engine::MarkDestroy(GameObject& obj) {
  if (obj.destroyPending_) return;
  destroyEpoch_ = NextEpoch();
  ++sceneChanges_;
  obj.destroyPending_ = true;
  destroyQueue_.push_back(&obj);
  for (GameObject* ch : obj.children_) MarkDestroy(*ch);
}

void Engine::Destroy(GameObject& obj) { MarkDestroy(obj); }

void Engine::Destroy(Component& c) {
  if (c.destroyPending_) return;
  destroyEpoch_ = NextEpoch();
  ++sceneChanges_;
  c.destroyPending_ = true;
  componentDestroyQueue_.push_back(&c);
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  destroyEpoch_ = NextEpoch();
  ++sceneChanges_;
  c.destroyPending_ = true;
  routines_.StopAll(&c);
  timedCalls_.CancelAll(&c);
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    Guarded("OnDisable", [&] { c.OnDisable(); });
  }
  if (c.awoken_) Guarded("OnDestroy", [&] { c.OnDestroy(); });
  // Routines or calls the callbacks just started die with it too.
  routines_.StopAll(&c);
  timedCalls_.CancelAll(&c);
  for (Component*& p : components_) {
    if (p == &c) p = nullptr;
  }
  if (!c.started_) {
    for (Component*& p : toStart_) {
      if (p == &c) p = nullptr;
    }
  }
  if (c.hasUpdate_) {
    for (Component*& p : updaters_) {
      if (p == &c) p = nullptr;
    }
  }
}

void Engine::DestroyNow(GameObject& obj) {
  // The size is read on each turn, so a component added by one of these callbacks is destroyed
  // too.
  for (size_t i = 0; i < obj.components_.size(); ++i) DestroyComponentNow(*obj.components_[i]);
}

void Engine::DestroyPass() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
  // Callbacks may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      GameObject& owner = c->gameObject();
      DestroyComponentNow(*c);
      auto& list = owner.components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                 list.end());
      auto& listeners = owner.triggerListeners_;
      listeners.erase(std::remove(listeners.begin(), listeners.end(), c), listeners.end());
    }
    std::vector<GameObject*> objs;
    objs.swap(destroyQueue_);
    for (GameObject* o : objs) DestroyNow(*o);
    // Unlink from surviving parents before anything is freed: a parent and
    // its child may both be in this batch, in either order.
    for (GameObject* o : objs) {
      if (o->parent_ && !o->parent_->destroyPending_) {
        auto& sib = o->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
      }
    }
    FreeObjects(objs);
  }
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  updaters_.erase(std::remove(updaters_.begin(), updaters_.end(), nullptr), updaters_.end());
}

void Engine::FreeObjects(const std::vector<GameObject*>& objs) {
  // One sweep over each scene's list, not one search per object: clearing a
  // match away frees hundreds at once. The objects still die in the order
  // they were destroyed.
  std::vector<std::pair<const GameObject*, size_t>> where;
  where.reserve(objs.size());
  for (size_t i = 0; i < objs.size(); ++i) where.emplace_back(objs[i], i);
  std::sort(where.begin(), where.end());
  std::vector<Scene*> scenes;
  for (GameObject* o : objs) {
    if (std::find(scenes.begin(), scenes.end(), o->scene_) == scenes.end()) scenes.push_back(o->scene_);
  }
  std::vector<std::unique_ptr<GameObject>> doomed(objs.size());
  for (Scene* s : scenes) {
    auto& list = s->objects;
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      const GameObject* p = list[i].get();
      auto it = std::lower_bound(where.begin(), where.end(), std::pair<const GameObject*, size_t>{p, 0});
      if (it != where.end() && it->first == p) {
        doomed[it->second] = std::move(list[i]);
      } else {
        if (out != i) list[out] = std::move(list[i]);
        ++out;
      }
    }
    list.resize(out);
  }
  for (auto& o : doomed) o.reset();
}

void Engine::DontDestroyOnLoad(GameObject& obj) {
  // The whole tree has to move: a child left behind would be destroyed with the old scene while
  // its parent still pointed to it.
  GameObject* root = &obj;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == &persistent_) return;
  std::vector<GameObject*> family;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    family.push_back(g);
    for (GameObject* c : g->children_) collect(c);
  };
  collect(root);
  for (GameObject* g : family) {
    Scene* from = g->scene_;
    auto it = std::find_if(from->objects.begin(), from->objects.end(),
                           [g](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
    if (it == from->objects.end()) continue;
    // Only ownership moves. The object keeps its address, so pointers to it remain valid, and the
    // emptied slot is erased next.
    persistent_.objects.push_back(std::move(*it));
    from->objects.erase(it);
    g->scene_ = &persistent_;
  }
}

// The current scene is searched before the persistent one, so it wins when both hold a match.
// Objects awaiting destruction are passed over.
GameObject* Engine::FindIf(const std::function<bool(const GameObject&)>& pred) const {
  for (const Scene* s : {static_cast<const Scene*>(active_.get()), static_cast<const Scene*>(&persistent_)}) {
    if (!s) continue;
    for (const auto& o : s->objects) {
      if (o && !o->destroyPending_ && pred(*o)) return o.get();
    }
  }
  return nullptr;
}

GameObject* Engine::Find(std::string_view name) const {
  return FindIf([&](const GameObject& o) { return o.name() == name && o.activeInHierarchy(); });
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
  return FindIf([&](const GameObject& o) { return o.name() == name; });
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  return FindIf([&](const GameObject& o) { return o.tag() == tag && o.activeInHierarchy(); });
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const Scene* s : {static_cast<const Scene*>(active_.get()), static_cast<const Scene*>(&persistent_)}) {
    for (const auto& o : s->objects) {
      if (o && !o->destroyPending_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    }
  }
  return out;
}

void Engine::SetApplicationPaused(bool paused) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c || c->destroyPending_) continue;
    Guarded("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int index, std::string name, SceneBuilder build) {
  sceneBuilders_[index] = {std::move(name), std::move(build)};
}

// Only the last request counts when several are made before the load pass.
void Engine::LoadScene(int index) { pendingSyncLoad_ = index; }

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(int index) {
  auto load = std::make_shared<AsyncLoad>(index);
  loads_.push_back(load);
  return load;
}

int Engine::SubscribeSceneLoaded(std::function<void(int)> fn) {
  sceneLoadedSubs_.emplace_back(nextSubId_, std::move(fn));
  return nextSubId_++;
}

void Engine::UnsubscribeSceneLoaded(int id) {
  for (auto& s : sceneLoadedSubs_) {
    // Emptied rather than erased, so a handler can unsubscribe while ActivateScene walks the list;
    // the entry is swept out there.
    if (s.first == id) s.second = nullptr;
  }
}

void Engine::SceneLoadPass() {
  if (pendingSyncLoad_ >= 0) {
    const int index = pendingSyncLoad_;
    // Cleared before activation, so a LoadScene made by the scene's builder is kept for the next
    // frame. A direct load also takes the whole pass, and asynchronous ones do not advance in it.
    pendingSyncLoad_ = -1;
    ActivateScene(index);
    return;
  }
  if (loads_.empty()) return;
  std::shared_ptr<AsyncLoad> load = loads_.front();
  if (load->progress_ < 0.9f) {
    // A load at 0 goes to 0.3, 0.6 and 0.9 in three passes and can activate in the fourth. Only
    // the front load advances; the others wait their turn.
    load->progress_ = std::min(0.9f, load->progress_ + kLoadProgressPerFrame);
    return;
  }
  if (!load->allowSceneActivation) return;
  // Taken off the list before the builder runs, since that may add loads. The local pointer keeps
  // this one alive.
  loads_.erase(loads_.begin());
  ActivateScene(load->sceneIndex_);
  load->progress_ = 1.0f;
  load->done_ = true;
}

void Engine::ActivateScene(int index) {
  auto it = sceneBuilders_.find(index);
  if (it == sceneBuilders_.end()) {
    Log("scene " + std::to_string(index) + " is not registered");
    return;
  }
  for (auto& obj : active_->objects) {
    if (obj && !obj->parent()) MarkDestroy(*obj);
  }
  // The old scene must be emptied while it still exists, because DestroyPass reaches its object
  // list through each object's scene pointer.
  DestroyPass();
  active_ = std::make_unique<Scene>();
  active_->buildIndex = index;
  active_->name = it->second.first;
  // A copy, so the builder may register this index again without replacing the function that is
  // running.
  SceneBuilder build = it->second.second;
  Guarded("scene build", [&] { build(*this); });
  for (size_t i = 0; i < sceneLoadedSubs_.size(); ++i) {
    // Copied for the same reason: the handler may unsubscribe itself, or add a subscriber and so
    // move the list. A subscriber added here is called in this same loop.
    auto fn = sceneLoadedSubs_[i].second;
    if (fn) Guarded("scene loaded", [&] { fn(index); });
  }
  sceneLoadedSubs_.erase(std::remove_if(sceneLoadedSubs_.begin(), sceneLoadedSubs_.end(),
                                        [](const auto& s) { return !s.second; }),
                         sceneLoadedSubs_.end());
}

}  // namespace cancha
