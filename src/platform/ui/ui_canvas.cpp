/*
 * Ties UI trees to the engine's frame and to window input. The active canvases are gathered afresh
 * for every draw, event and axis query, so there is no registry to keep in step. Each canvas
 * advances its own tree, while a single one draws them all.
 */
#include "platform/ui/ui_canvas.h"

#include <algorithm>
#include <vector>

namespace cancha::ui {
namespace {

std::vector<UiCanvas*> ActiveCanvases(Engine& engine) {
  std::vector<UiCanvas*> out;
  for (Component* c : engine.components()) {
    if (!c || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    if (auto* canvas = dynamic_cast<UiCanvas*>(c)) out.push_back(canvas);
  }
  // Stable, so canvases with equal sortOrder keep their order in the component list.
  std::stable_sort(out.begin(), out.end(), [](UiCanvas* a, UiCanvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

}  // namespace

void UiCanvas::Awake() {
  // Only the first canvas draws them all, so sortOrder holds across canvases.
  drawHook_ = engine().AddFrameHook(FramePhase::Draw, [this] {
    auto all = ActiveCanvases(engine());
    if (all.empty() || all.front() != this) return;
    Renderer* r = engine().context().Part<UiRenderTarget>().renderer;
    if (!r) return;
    for (UiCanvas* c : all) c->ui_.Draw(*r);
  });
}

void UiCanvas::Update() {
  const Clock& clock = engine().clock();
  ui_.Update(clock.deltaTime, clock.unscaledDeltaTime);
}

// The draw hook captures `this`, so it must not outlive the component.
void UiCanvas::OnDestroy() {
  if (drawHook_) engine().RemoveFrameHook(drawHook_);
  drawHook_ = 0;
}

void UiCanvas::DispatchToAll(Engine& engine, const InputEvent& e) {
  auto all = ActiveCanvases(engine);
  std::reverse(all.begin(), all.end());  // topmost first
  if (e.type == InputEvent::Type::PointerDown) {
    for (UiCanvas* c : all) {
      if (c->ui_.PickAt(FromDesign(e.position))) {
        c->ui_.Handle(e);
        return;
      }
    }
    if (!all.empty()) all.front()->ui_.Handle(e);
    return;
  }
  // Moves and releases go to all, so the canvas that took the press sees its end even when the
  // pointer is now over another.
  for (UiCanvas* c : all) c->ui_.Handle(e);
}

float UiCanvas::Axis(Engine& engine, std::string_view axis) {
  auto all = ActiveCanvases(engine);
  return all.empty() ? 0.0f : all.front()->ui_.GetAxis(axis);
}

}  // namespace cancha::ui
