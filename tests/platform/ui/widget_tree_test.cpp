/*
 * Checks the widget tree without an engine: lookup, deferred destruction, transforms, activation
 * and label text. The fixture builds a fresh tree for each of its tests and keeps plain pointers
 * to the nodes, which the UiSystem owns. Time passes only when a test calls Update itself.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace cancha::ui {
namespace {

// root
//  menu
//   header [top]
//    coins (label)
//   panel
//    header            <- same name, deeper
//    list [row, top]
//  footer [row]
struct TreeFixture : ::testing::Test {
  UiSystem ui;
  Widget* menu;
  Widget* header;
  Label* coins;
  Widget* panel;
  Widget* innerHeader;
  Widget* list;
  Widget* footer;
  void SetUp() override {
    menu = &ui.root().Add<Widget>("menu");
    header = &menu->Add<Widget>("header");
    header->tags = {"top"};
    coins = &header->Add<Label>("coins");
    panel = &menu->Add<Widget>("panel");
    innerHeader = &panel->Add<Widget>("header");
    list = &panel->Add<Widget>("list");
    list->tags = {"row", "top"};
    footer = &ui.root().Add<Widget>("footer");
    footer->tags = {"row"};
  }
};

TEST_F(TreeFixture, FindsByNamePathIndexAndTag) {
  // A bare name is looked for at any depth, while a query with slashes is followed step by step
  // from the root's own children. That is why "coins" is found three levels down, but "panel/list"
  // is not.
  const std::pair<const char*, Widget*> rows[] = {
      {"menu", menu},
      {"header", header},  // the shallower of two namesakes
      {"coins", coins},
      {"menu/panel/header", innerHeader},
      {"menu/header", header},
      {"panel/list", nullptr},  // a path starts at the direct children
      {"menu/nothing", nullptr},
      {"missing", nullptr},
  };
  for (const auto& [query, want] : rows) EXPECT_EQ(ui.root().FindAny(query), want) << query;
  EXPECT_EQ(ui.root().Child(0), menu);
  EXPECT_EQ(menu->Child(1), panel);
  EXPECT_EQ(menu->Child(2), nullptr);
  EXPECT_EQ(panel->IndexInParent(), 1);

  auto tops = ui.root().FindAllWithTag("top");
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_EQ(tops[0], header);
  EXPECT_EQ(tops[1], list);
  // Tag search goes depth first: list lies three levels down, yet it comes before footer, a direct
  // child of the root.
  EXPECT_EQ(ui.root().FindWithTag("row"), list);
  EXPECT_EQ(ui.root().FindWithTag("none"), nullptr);
}

TEST_F(TreeFixture, FindIncludesInactiveButNotDestroyed) {
  panel->SetActive(false);
  EXPECT_EQ(ui.root().FindAny("menu/panel/list"), list);
  EXPECT_FALSE(list->activeInHierarchy());

  WidgetRef ref(list);
  list->Destroy();
  // Lookup must skip the widget as soon as Destroy is called, although the object lives on until
  // Update.
  EXPECT_EQ(ui.root().Find("list"), nullptr);
  EXPECT_TRUE(ref) << "destruction waits for the next update";
  ui.Update(0.016f, 0.016f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(panel->childCount(), 1u);
}

TEST_F(TreeFixture, WorldTransformComposesAndSetParentCanKeepWorldPosition) {
  menu->localPosition = {100, 50};
  menu->localScale = {2, 2};
  panel->localPosition = {10, -5};
  // The parent's scale applies to the child's offset: x = 100 + 2 * 10 = 120 and y = 50 + 2 * -5 =
  // 40.
  EXPECT_FLOAT_EQ(panel->WorldPosition().x, 120);
  EXPECT_FLOAT_EQ(panel->WorldPosition().y, 40);

  panel->size = {20, 10};
  Rect r = panel->WorldRect();  // scaled by 2, centred on its pivot
  EXPECT_FLOAT_EQ(r.w, 40);
  // The left edge is the world x less half the scaled width: 120 - 40 / 2 = 100.
  EXPECT_FLOAT_EQ(r.x, 100);

  // With true, the local position is worked out anew for the new parent. The footer has no offset,
  // so {10, -5} under menu has to become {120, 40}.
  panel->SetParent(*footer, true);
  EXPECT_FLOAT_EQ(panel->WorldPosition().x, 120);
  EXPECT_FLOAT_EQ(panel->WorldPosition().y, 40);
  EXPECT_EQ(panel->parent(), footer);
  EXPECT_EQ(ui.root().FindAny("footer/panel/list"), list);
}

class CountingBehaviour : public Behaviour {
 public:
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

TEST_F(TreeFixture, ActivationReachesBehavioursOfTheSubtreeOnlyOnChange) {
  auto& b = list->AddBehaviour<CountingBehaviour>();
  EXPECT_EQ(b.enables, 1) << "added to an active widget";
  menu->SetActive(false);
  EXPECT_EQ(b.disables, 1);
  list->SetActive(false);  // already hidden by its ancestor: nothing new
  // The list's own flag is still off, so showing its ancestor must not enable it. Only the next
  // call, with both flags on, does.
  menu->SetActive(true);
  EXPECT_EQ(b.enables, 1);
  list->SetActive(true);
  EXPECT_EQ(b.enables, 2);
}

TEST(LabelTest, LocalisedLabelFollowsTheLookupAndFillsParameters) {
  std::string language = "English";
  SetTextLookup([&](std::string_view key) -> std::string {
    if (key == "monedas") return language == "English" ? "{0} coins" : "{0} monedas";
    return std::string(key);
  });
  UiSystem ui;
  auto& l = ui.root().Add<Label>("lb");
  l.SetKey("monedas", {"25"});
  EXPECT_EQ(l.text(), "25 coins");
  language = "Spanish";
  // Nothing tells the label that the language changed, so text() has to reflect the lookup's
  // current answer.
  EXPECT_EQ(l.text(), "25 monedas");
  l.SetText("literal");
  EXPECT_EQ(l.text(), "literal");
  EXPECT_FALSE(l.isLocalized());
  // The lookup is shared beyond this test and holds a reference to the local `language`, so it
  // must be cleared before that string goes away.
  SetTextLookup({});
}

}  // namespace
}  // namespace cancha::ui
