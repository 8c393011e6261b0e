#pragma once
// Scenes: the game has four, addressed by build index (0 initial, 1 main
// menu, 2 team management, 3 match). A scene is built by a registered
// function that creates its objects; loading one destroys the objects of the
// current scene except those marked to survive loads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cancha {

class Engine;
class GameObject;

struct Scene {
  int buildIndex = -1;
  std::string name;
  std::vector<std::unique_ptr<GameObject>> objects;  ///< root and child objects, creation order
};

/// An asynchronous scene load. Progress climbs to 0.9 over a few frames and
/// holds there while `allowSceneActivation` is false; once allowed, the scene
/// is activated at the end of a frame, and then progress is 1 and isDone true.
class AsyncLoad {
 public:
  explicit AsyncLoad(int index) : sceneIndex_(index) {}
  int sceneIndex() const { return sceneIndex_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  int sceneIndex_;
  float progress_ = 0.0f;
  bool done_ = false;
};

using SceneBuilder = std::function<void(Engine&)>;

}  // namespace cancha
