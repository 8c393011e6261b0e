/*
 * Covers the widgets that place or move others: Grid and Table layouts, items dragged between
 * slots, scrolling with a clip, and the spring that carries a panel to its target. The layout
 * tests compare positions right after Reposition or after an Update that honours repositionNow.
 * The drag tests share a fixture with two slots and a wall, release the item somewhere through the
 * driver, and check both who owns it afterwards and where it ends up. Time moves only when a test
 * advances it.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_driver.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace cancha::ui {
namespace {

struct GridCase {
  Grid::Arrangement arrangement;
  int maxPerLine;
  // Positions of children a, c, d, e after b is hidden, in cell units.
  std::vector<Vec2> expected;
};

class GridRelayout : public ::testing::TestWithParam<GridCase> {};

// The first Reposition places all five children, so b really has a cell to give up. With two per
// line, a and c then fill the first row and d starts the second at cell (0, -1), which is x 0, y
// -50: rows grow downwards.
TEST_P(GridRelayout, HidingAChildClosesTheGap) {
  const GridCase& c = GetParam();
  UiSystem ui;
  auto& g = ui.root().Add<Grid>("grid");
  g.arrangement = c.arrangement;
  g.maxPerLine = c.maxPerLine;
  g.cellSize = {100, 50};
  std::vector<Widget*> kids;
  for (const char* n : {"a", "b", "c", "d", "e"}) kids.push_back(&g.Add<Widget>(n));
  g.Reposition();
  kids[1]->SetActive(false);
  // Asks for a new layout at the next Update, which also clears the flag.
  g.repositionNow = true;
  ui.Update(0.016f, 0.016f);
  const Widget* shown[] = {kids[0], kids[2], kids[3], kids[4]};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shown[i]->localPosition.x, c.expected[i].x * 100) << shown[i]->name;
    EXPECT_EQ(shown[i]->localPosition.y, c.expected[i].y * 50) << shown[i]->name;
  }
  EXPECT_FALSE(g.repositionNow);
}

// A maxPerLine of 0 means no wrapping. With three per line in the vertical arrangement, the fourth
// child shown starts a second column at cell (1, 0).
INSTANTIATE_TEST_SUITE_P(
    Arrangements, GridRelayout,
    ::testing::Values(GridCase{Grid::Arrangement::Horizontal, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
                      GridCase{Grid::Arrangement::Horizontal, 2, {{0, 0}, {1, 0}, {0, -1}, {1, -1}}},
                      GridCase{Grid::Arrangement::Vertical, 0, {{0, 0}, {0, -1}, {0, -2}, {0, -3}}},
                      GridCase{Grid::Arrangement::Vertical, 3, {{0, 0}, {0, -1}, {0, -2}, {1, 0}}}));

TEST(GridSort, SortByNameOrdersCellsNotTheTree) {
  UiSystem ui;
  auto& g = ui.root().Add<Grid>("grid");
  g.sortByName = true;
  g.cellSize = {10, 10};
  auto& p2 = g.Add<Widget>("people2");
  auto& p1 = g.Add<Widget>("people1");
  auto& p15 = g.Add<Widget>("people1_5");
  g.Reposition();
  EXPECT_EQ(p1.localPosition.x, 0);
  EXPECT_EQ(p15.localPosition.x, 10);
  EXPECT_EQ(p2.localPosition.x, 20);
  // Sorting decides the cells alone: people2 is drawn in the last one but stays the first child,
  // so indices into the tree keep their meaning.
  EXPECT_EQ(g.Child(0), &p2);
}

TEST(TableLayout, ColumnsTakeTheWidestAndRowsTheTallest) {
  UiSystem ui;
  auto& t = ui.root().Add<Table>("t");
  t.columns = 2;
  // Two columns: the third child wraps to a second row. Column 0 is as wide as the larger of 40
  // and 60, row 0 as tall as the larger of 10 and 30.
  Vec2 sizes[] = {{40, 10}, {20, 30}, {60, 20}};
  std::vector<Widget*> kids;
  for (Vec2 s : sizes) {
    kids.push_back(&t.Add<Widget>("k"));
    kids.back()->size = s;
  }
  t.Reposition();
  // Centres: column 0 is 60 wide, row 0 is 30 tall.
  EXPECT_EQ(kids[0]->localPosition.x, 20);
  // Children sit at the top left of their cells: half of its own 40 x 10 gives (20, -5), not the
  // middle of the 60 x 30 cell. The third starts below row 0, so its y is -30 - 20 / 2 = -40.
  EXPECT_EQ(kids[0]->localPosition.y, -5);
  EXPECT_EQ(kids[1]->localPosition.x, 70);
  EXPECT_EQ(kids[2]->localPosition.x, 30);
  EXPECT_EQ(kids[2]->localPosition.y, -40);
}

// A bench with two slots and one draggable item sitting in the first.
struct DragFixture : ::testing::Test {
  UiSystem ui;
  UiDriver drive{ui};
  Widget* slotA;
  Widget* slotB;
  Widget* wall;
  DragDropItem* item;
  void SetUp() override {
    slotA = &ui.root().Add<Widget>("slotA");
    slotA->localPosition = {-200, 0};
    slotB = &ui.root().Add<Widget>("slotB");
    slotB->localPosition = {200, 0};
    // A slot needs both flags: inputEnabled lets the pointer find it and dropTarget lets it
    // accept. The wall has just the first, which makes it the case of something hit that still
    // refuses.
    for (Widget* s : {slotA, slotB}) {
      s->size = {100, 100};
      s->inputEnabled = true;
      s->dropTarget = true;
    }
    wall = &ui.root().Add<Widget>("wall");  // takes presses, accepts nothing
    wall->localPosition = {0, 200};
    wall->size = {100, 100};
    wall->inputEnabled = true;
    // Sits at the origin of its slot, so its world x is -200 at the start and must be 200 after a
    // move to the other slot.
    item = &slotA->Add<DragDropItem>("item");
  }
};

TEST_F(DragFixture, DropOnASlotMovesTheItemIntoIt) {
  Widget* landed = nullptr;
  item->onDropped = [&](DragDropItem&, Widget& t) { landed = &t; };
  ASSERT_TRUE(drive.Drag("slotA/item", "slotB"));
  EXPECT_EQ(landed, slotB);
  EXPECT_EQ(item->parent(), slotB);
  EXPECT_EQ(item->WorldPosition().x, 200);
  EXPECT_EQ(item->depth, 0) << "the drag lift is undone";
  EXPECT_FALSE(item->isDragging());
}

TEST_F(DragFixture, TargetTestSeesThroughTheDraggedItem) {
  // The item is over its own slot at release: the slot underneath must be
  // found, not the item, even though the item is on top and input-enabled.
  Widget* seen = nullptr;
  // Refuses the drop on purpose: the callback is there to record which widget was offered as the
  // target.
  item->canDrop = [&](DragDropItem&, Widget& t) {
    seen = &t;
    return false;
  };
  drive.DragTo("slotA/item", {-190, 5});
  EXPECT_EQ(seen, slotA);
}

struct RefusedCase {
  const char* what;
  Vec2 releaseAt;
};
// WithParamInterface adds the parameter without a second ::testing::Test base, which DragFixture
// already brings.
class RefusedDrop : public DragFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDrop, ReturnsHomeByTweenAndLandsExactly) {
  bool refused = false;
  item->onRefused = [&](DragDropItem&) { refused = true; };
  drive.DragTo("slotA/item", GetParam().releaseAt);
  EXPECT_TRUE(refused);
  EXPECT_EQ(item->parent(), slotA);
  EXPECT_TRUE(item->IsTweening()) << "it flies back rather than jumping";
  EXPECT_NE(item->WorldPosition().x, -200);
  // Exactly the tween's length: the item has to be home when the time is up, not a frame later,
  // and on the precise position.
  drive.Advance(item->returnDuration);
  EXPECT_EQ(item->WorldPosition().x, -200);
  EXPECT_EQ(item->WorldPosition().y, 0);
  EXPECT_FALSE(item->IsTweening());
}

INSTANTIATE_TEST_SUITE_P(Where, RefusedDrop,
                         ::testing::Values(RefusedCase{"empty space", {0, -250}},
                                           RefusedCase{"widget that is no target", {0, 200}}));

TEST_F(DragFixture, ScreenCanRefuseATargetThatWouldOtherwiseAccept) {
  // slotB has everything a target needs, so this callback is the one thing that can send the item
  // home.
  item->canDrop = [](DragDropItem&, Widget& t) { return t.name != "slotB"; };
  drive.Drag("slotA/item", "slotB");
  drive.Advance(0.5f);
  EXPECT_EQ(item->parent(), slotA);
  EXPECT_EQ(item->WorldPosition().x, -200);
}

TEST(ScrollViewTest, DragScrollsClampedAndCancelsTheButtonClick) {
  UiSystem ui;
  UiDriver drive{ui};
  auto& sv = ui.root().Add<ScrollView>("sv");
  sv.size = {200, 200};
  auto& grid = sv.Add<Grid>("grid");
  grid.arrangement = Grid::Arrangement::Vertical;
  grid.cellSize = {200, 100};
  grid.localPosition = {0, 50};
  int clicks = 0;
  for (int i = 0; i < 5; ++i) {
    auto& b = grid.Add<Button>("row" + std::to_string(i));
    b.size = {200, 100};
    b.onClick = [&](Button&) { ++clicks; };
  }
  grid.Reposition();
  // Content: the grid child spans y from -400..100 around the grid origin;
  // as ContentBounds sees the grid itself (size 0), give it its extent.
  grid.size = {200, 500};
  // With the pivot at 0.9, 450 of the 500 units lie below the grid's position and 50 above. At y
  // 50 that is -400 to 100, and a view 200 high leaves 500 - 200 = 300 to scroll.
  grid.pivot = {0.5f, 0.9f};
  // row0 is centred at y 50, so releasing at 150 scrolls by 100.
  drive.DragTo("sv/grid/row0", {0, 150});  // up by 100
  EXPECT_EQ(clicks, 0) << "a scroll is not a click";
  EXPECT_FLOAT_EQ(sv.scroll.y, 100);
  // After the first scroll row2 is at y -50, inside the view, and can be grabbed.
  drive.DragTo("sv/grid/row2", {0, 2000});
  EXPECT_FLOAT_EQ(sv.scroll.y, 300) << "stops at the last row";
  // Scrolled by 300, row3 moves from y -250 to 50 and is visible, while row0 is at 350, beyond the
  // top edge at 100.
  ASSERT_TRUE(drive.Press("sv/grid/row3"));
  EXPECT_EQ(clicks, 1);
  // Rows scrolled out of the view cannot be pressed through the clip.
  EXPECT_FALSE(drive.Press("sv/grid/row0"));
}

TEST(SpringPanelTest, SettlesExactlyOnTargetOnUnscaledTime) {
  UiSystem ui;
  auto& w = ui.root().Add<Widget>("w");
  bool finished = false;
  SpringPanel::Begin(w, {300, -40}, 12).onFinished = [&] { finished = true; };
  // The scaled time is 0 and just the second argument advances, as in a paused game.
  for (int i = 0; i < 10; ++i) ui.Update(0.0f, 1.0f / 60);
  EXPECT_GT(w.localPosition.x, 0);
  EXPECT_LT(w.localPosition.x, 300);
  // The limit of 300 steps turns a spring that never settles into a failure instead of an endless
  // loop. A spring only creeps towards its target, so the exact comparisons below require it to
  // snap at the end.
  for (int i = 0; i < 300 && !finished; ++i) ui.Update(0.0f, 1.0f / 60);
  EXPECT_TRUE(finished);
  EXPECT_EQ(w.localPosition.x, 300);
  EXPECT_EQ(w.localPosition.y, -40);
}

}  // namespace
}  // namespace cancha::ui
