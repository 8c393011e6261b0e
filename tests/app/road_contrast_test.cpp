// Every screen of the road can be read: each text stands out from what is
// drawn behind it (a contrast ratio of at least 3:1), on the main menu's
// panels, the header's shop and calendar, team management and the match.

#include "road_fixture.h"

#include <sstream>

#include "platform/core/game_context.h"
#include "platform/render/contrast.h"
#include "platform/ui/ui_canvas.h"

namespace cancha::test {
namespace {

const Color kClear = Color::Rgb(12, 16, 22);

class RoadContrast : public Road {
 protected:
  /// Draws one frame of whatever is on screen and lists its unreadable texts.
  std::string Unreadable() {
    HeadlessRenderer r;
    engine->context().Part<ui::UiRenderTarget>().renderer = &r;
    r.BeginFrame(kClear);
    engine->Step(kRoadDt);
    engine->context().Part<ui::UiRenderTarget>().renderer = nullptr;
    std::ostringstream out;
    for (const LowContrastText& t : LowContrastTexts(r.calls(), kClear)) {
      out << "'" << t.text << "' ratio " << t.ratio << "; ";
    }
    return out.str();
  }
};

TEST_F(RoadContrast, EveryScreenOfTheRoadCanBeRead) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Game().prefs().SetInt(pref::kAutomatic, 1);
  auto d = MenuDriver();
  engine->RunSeconds(1.0f, kRoadDt);
  EXPECT_EQ(Unreadable(), "") << "the start panel";

  // The first match, then the tournament list with its locked tournaments.
  ASSERT_TRUE(d->PressFunction(static_cast<int>(MenuButton::MenuButtonFunction::ShowTorneos)));
  ASSERT_TRUE(RunUntilScene(Manager::SCENE_PARTIDO));
  engine->RunSeconds(3.0f, kRoadDt);
  EXPECT_EQ(Unreadable(), "") << "the match at kick-off";
  ASSERT_TRUE(PlayMatch().ended);
  d = MenuDriver();
  for (int k = 0; k < 4; ++k) {
    if (d->Visible("PanelCambiarNombre")) d->Press("btCerrarNombre");
    d->Advance(0.3f);
  }
  EXPECT_EQ(Unreadable(), "") << "the menu after the first match";
  for (int k = 0; k < 4 && !d->Visible("pnInicio"); ++k) {
    d->Back();
    d->Advance(0.3f);
  }
  ASSERT_TRUE(d->PressFunction(static_cast<int>(MenuButton::MenuButtonFunction::ShowTorneos)));
  d->Advance(0.5f);
  EXPECT_EQ(Unreadable(), "") << "the tournament list";
  ASSERT_TRUE(d->Press("1"));
  d->Advance(0.5f);
  EXPECT_EQ(Unreadable(), "") << "a tournament's map";

  ASSERT_NO_FATAL_FAILURE(MenuToManagement());
  EXPECT_EQ(Unreadable(), "") << "team management";
}

}  // namespace
}  // namespace cancha::test
