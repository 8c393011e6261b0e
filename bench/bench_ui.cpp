// Cost of one UI frame on a busy screen: the management screen's worth of
// widgets (a 16-slot squad, a 60-row market list in a scroll view, a header)
// updated, drawn to the headless recorder and picked under the pointer.
// A frame budget is 16.7 ms; the kit should take a small slice of it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/headless_renderer.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace cancha::ui {
namespace {

void BuildBusyScreen(UiSystem& ui) {
  auto& header = ui.root().Add<Panel>("header");
  header.size = {1280, 60};
  header.localPosition = {0, 330};
  for (int i = 0; i < 4; ++i) header.Add<Label>("lb" + std::to_string(i)).SetText(std::to_string(i * 1000));
  auto& squad = ui.root().Add<Grid>("squad");
  squad.maxPerLine = 4;
  squad.cellSize = {110, 110};
  for (int i = 0; i < 16; ++i) {
    auto& slot = squad.Add<DragDropItem>(std::to_string(i + 1));
    slot.Add<Sprite>("cara").SetSprite("caras", "cara" + std::to_string(100 + i));
    slot.Add<Label>("lbNivel").SetText("Nv " + std::to_string(i));
    auto& e = slot.Add<Sprite>("energia");
    e.SetSprite("gestion", "barra");
    e.fillMethod = FillMethod::Horizontal;
    e.fillAmount = i / 16.0f;
  }
  squad.Reposition();
  auto& sv = ui.root().Add<ScrollView>("market");
  sv.size = {400, 500};
  sv.localPosition = {400, -50};
  auto& rows = sv.Add<Grid>("rows");
  rows.arrangement = Grid::Arrangement::Vertical;
  rows.cellSize = {400, 80};
  for (int i = 0; i < 60; ++i) {
    auto& b = rows.Add<Button>("row" + std::to_string(i));
    b.size = {390, 74};
    b.Add<Label>("name").SetText("Jugador " + std::to_string(i));
    b.Add<Sprite>("escudo").SetSprite("escudos", "escudo" + std::to_string(i % 20));
  }
  rows.Reposition();
}

void BM_UiFrame(benchmark::State& state) {
  UiSystem ui;
  BuildBusyScreen(ui);
  HeadlessRenderer r;
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    ui.PointerMove(ToDesign({static_cast<float>(static_cast<int>(t * 100) % 600 - 300), 0}));
    ui.Update(1.0f / 60, 1.0f / 60);
    r.BeginFrame(Color::Black());
    ui.Draw(r);
    r.EndFrame();
    benchmark::DoNotOptimize(r.calls().size());
  }
}
BENCHMARK(BM_UiFrame);

void BM_PickAt(benchmark::State& state) {
  UiSystem ui;
  BuildBusyScreen(ui);
  for (auto _ : state) benchmark::DoNotOptimize(ui.PickAt({400, 0}));
}
BENCHMARK(BM_PickAt);

}  // namespace
}  // namespace cancha::ui

BENCHMARK_MAIN();
