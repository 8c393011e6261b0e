// Every screen of the road is drawn from the art set: no sprite that the
// main menu, the tournament list and map, a whole match (its clip cards
// too) or team management draws falls back to the generated placeholder
// picture, composed sprites (footballers, crests) checked layer by layer.

#include "road_fixture.h"

#include <set>
#include <sstream>

#include "platform/core/game_context.h"
#include "platform/render/composed_art.h"
#include "platform/render/resources.h"
#include "platform/ui/ui_canvas.h"

namespace cancha::test {
namespace {

/// Draws nothing; notes every sprite drawn and those without a drawing.
class ArtRecorder final : public Renderer {
 public:
  void BeginFrame(Color) override {}
  void EndFrame() override {}
  void FillRect(const Rect&, Color) override {}
  void OutlineRect(const Rect&, Color, float) override {}
  void Line(Vec2, Vec2, Color, float) override {}
  void FillEllipse(const Rect&, Color) override {}
  void DrawSprite(std::string_view atlas, std::string_view name, const Rect&, const SpriteStyle&) override {
    atlases.insert(std::string(atlas));
    for (const SpriteLayer& l : SpriteLayers(atlas, name)) {
      if (!FindSpriteArt(l.atlas, l.name)) missing.insert(l.atlas + "/" + l.name);
    }
  }
  void DrawText(std::string_view, Vec2, const TextStyle&) override {}
  Vec2 MeasureText(std::string_view utf8, int fontSize) override { return ApproximateTextSize(utf8, fontSize); }
  void SetClip(const Rect&) override {}
  void ClearClip() override {}
  int OutputWidth() const override { return kDesignWidth; }
  int OutputHeight() const override { return kDesignHeight; }

  /// The missing drawings noted since the last call, and forgets them.
  std::string TakeMissing() {
    std::ostringstream out;
    for (const std::string& m : missing) out << m << "; ";
    missing.clear();
    return out.str();
  }

  std::set<std::string> atlases;

 private:
  std::set<std::string> missing;
};

class RoadArt : public Road {
 protected:
  void TearDown() override {
    if (engine) engine->context().Part<ui::UiRenderTarget>().renderer = nullptr;
    Road::TearDown();
  }
  ArtRecorder art;
};

TEST_F(RoadArt, EveryScreenOfTheRoadIsDrawnFromTheArtSet) {
  ASSERT_NO_FATAL_FAILURE(Start());
  engine->context().Part<ui::UiRenderTarget>().renderer = &art;
  Game().prefs().SetInt(pref::kAutomatic, 1);
  auto d = MenuDriver();
  engine->RunSeconds(1.0f, kRoadDt);
  EXPECT_EQ(art.TakeMissing(), "") << "the start panel";

  // The first match, every frame of it, then the menu it comes back to.
  ASSERT_TRUE(d->PressFunction(static_cast<int>(MenuButton::MenuButtonFunction::ShowTorneos)));
  ASSERT_TRUE(RunUntilScene(Manager::SCENE_PARTIDO));
  ASSERT_TRUE(PlayMatch().ended);
  EXPECT_EQ(art.TakeMissing(), "") << "the first match";
  EXPECT_TRUE(art.atlases.count("clips")) << "the match showed no clip card";
  EXPECT_TRUE(art.atlases.count(std::string(kFootballerAtlas))) << "the match dressed no player";
  EXPECT_TRUE(art.atlases.count(std::string(kCrestAtlas))) << "the match showed no crest";
  d = MenuDriver();
  for (int k = 0; k < 4; ++k) {
    if (d->Visible("PanelCambiarNombre")) d->Press("btCerrarNombre");
    d->Advance(0.3f);
  }
  EXPECT_EQ(art.TakeMissing(), "") << "the menu after the first match";
  // The header's daily gift and its shop, every section of it.
  ASSERT_TRUE(d->Press("btDaily"));
  d->Advance(0.3f);
  EXPECT_EQ(art.TakeMissing(), "") << "the daily gift";
  ASSERT_TRUE(d->Press("btCerrarDaily"));
  ASSERT_TRUE(d->Press("btTienda"));
  for (const char* section : {"seccionOfertasDiarias", "seccionBotellas", "seccionMonedas", "seccionEnergia", "seccionEquipaciones"}) {
    ASSERT_TRUE(d->Press(std::string("tab_") + section)) << section;
    d->Advance(0.3f);
    EXPECT_EQ(art.TakeMissing(), "") << "the shop's " << section;
  }
  ASSERT_TRUE(d->Press("btCerrarTienda"));
  for (int k = 0; k < 4 && !d->Visible("pnInicio"); ++k) {
    d->Back();
    d->Advance(0.3f);
  }
  ASSERT_TRUE(d->PressFunction(static_cast<int>(MenuButton::MenuButtonFunction::ShowTorneos)));
  d->Advance(0.5f);
  EXPECT_EQ(art.TakeMissing(), "") << "the tournament list";
  ASSERT_TRUE(d->Press("1"));
  d->Advance(0.5f);
  EXPECT_EQ(art.TakeMissing(), "") << "a tournament's map";

  ASSERT_NO_FATAL_FAILURE(MenuToManagement());
  EXPECT_EQ(art.TakeMissing(), "") << "team management";
  // Its market and its kits.
  GUIGestionLogic* g = Gestion();
  ASSERT_NE(g, nullptr);
  auto dg = DriverOn(*g->ui());
  engine->RunSeconds(1.0f, kRoadDt);
  CloseWindows(*dg);
  for (const char* panel : {"btMercado", "btEquipaciones"}) {
    ASSERT_TRUE(dg->Press(panel)) << panel;
    dg->Advance(0.5f);
    EXPECT_EQ(art.TakeMissing(), "") << "team management's " << panel;
    dg->Back();
    dg->Advance(0.3f);
  }
}

}  // namespace
}  // namespace cancha::test
