/*
 * Keeps one scene-load subscription while the component is enabled, with a nonzero subscription_
 * marking it live, and each load runs PlaceHeader.
 */
#include "menus/header.h"

#include "career/manager.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_canvas.h"

namespace cancha {

void Header::OnEnable() {
  if (!subscription_) {
    subscription_ = engine().SubscribeSceneLoaded([this](int scene) { PlaceHeader(scene); });
  }
}

void Header::OnDisable() {
  if (subscription_) {
    engine().UnsubscribeSceneLoaded(subscription_);
    subscription_ = 0;
  }
}

void Header::PlaceHeader(int scene) {
  // Cleared before the early returns, so a load that places nothing does not leave `header`
  // pointing at the previous scene's widget.
  header = nullptr;
  if (scene != Manager::SCENE_MAIN_MENU && scene != Manager::SCENE_GESTION_EQUIPO) return;
  if (!headerPrefab || screenAspect < MIN_ASPECT) return;
  GameObject* root = engine().Find(UI_ROOT);
  ui::UiCanvas* canvas = root ? root->GetComponent<ui::UiCanvas>() : nullptr;
  if (!canvas) return;
  ui::Widget* first = canvas->root().Child(0);
  if (!first) return;
  header = &headerPrefab(*first);
}

}  // namespace cancha
