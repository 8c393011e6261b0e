// The header placer of the menu scenes: where the totals bar goes.
#include <gtest/gtest.h>

#include "menus/header.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/widgets.h"

namespace cancha::test {
namespace {

// ------------------------------------------------------------ header placer

struct HeaderRow {
  int scene;
  float aspect;
  bool placed;
};

class HeaderPlacement : public ::testing::TestWithParam<HeaderRow> {};

// Places the header in a bare canvas with one screen, and expects it under that screen or not at
// all.
TEST_P(HeaderPlacement, OnlyMenuScenesWideEnough) {
  Engine engine;
  auto& canvas = engine.CreateObject("UI Root").AddComponent<ui::UiCanvas>();
  ui::Widget& screen = canvas.root().Add<ui::Widget>("pantalla");
  auto& h = engine.CreateObject("Header").AddComponent<Header>();
  h.headerPrefab = [](ui::Widget& parent) -> ui::Widget& { return parent.Add<ui::Panel>("header"); };
  // Width over height, set by hand so the test needs no real window.
  h.screenAspect = GetParam().aspect;
  h.PlaceHeader(GetParam().scene);
  EXPECT_EQ(h.header != nullptr, GetParam().placed);
  EXPECT_EQ(screen.childCount(), GetParam().placed ? 1u : 0u);
}

// Scenes 1 and 2 get the bar; scenes 0 and 3 do not, even at 1.78. The lower limit lies between
// 1.25 (5:4) and 1.33 (4:3).
INSTANTIATE_TEST_SUITE_P(Rows, HeaderPlacement,
                         ::testing::Values(HeaderRow{1, 1.25f, false}, HeaderRow{1, 1.33f, true},
                                           HeaderRow{2, 1.78f, true}, HeaderRow{3, 1.78f, false},
                                           HeaderRow{0, 1.78f, false}));

}  // namespace
}  // namespace cancha::test
