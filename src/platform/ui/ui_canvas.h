#pragma once
// UiCanvas: puts a widget tree into a scene. The component owns a UiSystem,
// so the tree dies with the scene object; each frame it advances the tree on
// the engine's scaled and unscaled frame time, and in the draw phase it draws
// the tree on the renderer the app installed (UiRenderTarget service).
//
// Use:
//   auto& canvas = engine.CreateObject("UI Root").AddComponent<ui::UiCanvas>();
//   BuildMyScreen(canvas.root());
//   // window loop: for each event, ui::UiCanvas::DispatchToAll(engine, e);
//   engine.context().Part<ui::UiRenderTarget>().renderer = &window.renderer();

#include "platform/core/engine.h"
#include "platform/render/input_event.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"

namespace cancha::ui {

/// Where canvases draw; nullptr (headless) draws nothing.
struct UiRenderTarget {
  Renderer* renderer = nullptr;
};

class UiCanvas : public Component {
 public:
  UiSystem& ui() { return ui_; }
  Widget& root() { return ui_.root(); }
  /// Canvases draw in increasing order (then creation order).
  int sortOrder = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Gives the event to every active canvas, highest sortOrder first; a
  /// pointer press goes only to the first canvas with a widget under it.
  static void DispatchToAll(Engine& engine, const InputEvent& e);
  /// The first active canvas's axis value ("Horizontal", "Vertical").
  static float Axis(Engine& engine, std::string_view axis);

 private:
  UiSystem ui_;
  int drawHook_ = 0;
};

}  // namespace cancha::ui
