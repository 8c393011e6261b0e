/*
 * Subscribes to scene loads while enabled, and each load drops the old header before deciding
 * whether to build another.
 */
#include "menus/header.h"

#include "career/manager.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_canvas.h"

namespace cancha {

void Header::OnEnable() {
  if (!suscripcion_) {
    suscripcion_ = engine().SubscribeSceneLoaded([this](int escena) { ColocarHeader(escena); });
  }
}

void Header::OnDisable() {
  if (suscripcion_) {
    engine().UnsubscribeSceneLoaded(suscripcion_);
    suscripcion_ = 0;
  }
}

void Header::ColocarHeader(int escena) {
  // Cleared ahead of the early returns, so a scene without a header keeps no pointer from the
  // previous one.
  header = nullptr;
  if (escena != Manager::SCENE_MAIN_MENU && escena != Manager::SCENE_GESTION_EQUIPO) return;
  if (!headerPrefab || aspectoPantalla < ASPECTO_MINIMO) return;
  GameObject* raiz = engine().Find(UI_ROOT);
  ui::UiCanvas* canvas = raiz ? raiz->GetComponent<ui::UiCanvas>() : nullptr;
  if (!canvas) return;
  // In the main menu this is fondoMenu, which ConstruirPantalla adds first.
  ui::Widget* primero = canvas->root().Child(0);
  if (!primero) return;
  header = &headerPrefab(*primero);
}

}  // namespace cancha
