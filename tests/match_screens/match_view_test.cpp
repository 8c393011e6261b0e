// What the match screen draws, read back from the headless renderer: the
// pitch, the 22 players with their numbers and looks, the ball, the radar of
// the pass panel and the clip card.

#include <algorithm>

#include "match/animation_manager.h"
#include "match/player_controller.h"
#include "match_screens/match_view.h"
#include "screens_fixture.h"
#include "platform/render/headless_renderer.h"
#include "platform/render/composed_art.h"
#include "platform/render/kit_colours.h"

namespace cancha::test {
namespace {

class MatchViewTest : public ScreensBase {
 protected:
  void DrawOnce() {
    r.BeginFrame(Color::Black());
    gui->Draw(r);
    r.EndFrame();
  }
  int CountCalls(DrawCall::Kind k) const {
    return static_cast<int>(std::count_if(r.calls().begin(), r.calls().end(),
                                          [k](const DrawCall& c) { return c.kind == k; }));
  }
  int CollectTexts(const std::string& t) const {
    return static_cast<int>(std::count_if(r.calls().begin(), r.calls().end(), [&](const DrawCall& c) {
      return c.kind == DrawCall::Kind::Text && c.name == t;
    }));
  }
  /// Filled ellipses of exactly this colour (a kit's shirt, say).
  int Fills(Color c) const {
    return static_cast<int>(std::count_if(r.calls().begin(), r.calls().end(), [&](const DrawCall& d) {
      return d.kind == DrawCall::Kind::Ellipse && d.color == c;
    }));
  }
  /// The footballer a clip card shows: the first footballer sprite drawn.
  const DrawCall* Footballer() const {
    for (const DrawCall& c : r.calls()) {
      if (c.kind == DrawCall::Kind::Sprite && c.atlas == kFootballerAtlas) return &c;
    }
    return nullptr;
  }
  int FilledRects(Color c) const {
    return static_cast<int>(std::count_if(r.calls().begin(), r.calls().end(), [&](const DrawCall& d) {
      return d.kind == DrawCall::Kind::FillRect && d.color == c;
    }));
  }
  HeadlessRenderer r;
};

TEST_F(MatchViewTest, DrawsThePitchThe22PlayersAndTheBallUnderThePanels) {
  BuildInto();
  DrawOnce();
  // The pitch lines and goals.
  EXPECT_GT(CountCalls(DrawCall::Kind::Line), 40);
  EXPECT_GE(CountCalls(DrawCall::Kind::OutlineRect), 7);
  // Every field number twice (one per side), drawn as text on the figures.
  for (int n = 1; n <= 11; ++n) EXPECT_GE(CollectTexts(std::to_string(n)), 2) << n;
  // The pitch comes first: its background is the first fill of the frame.
  ASSERT_FALSE(r.calls().empty());
  EXPECT_EQ(r.calls().front().kind, DrawCall::Kind::FillRect);
  EXPECT_EQ(r.calls().front().rect.w, static_cast<float>(kDesignWidth));
  // The header's clock is drawn over it.
  EXPECT_NE(r.FindText("00:00"), nullptr);
}

TEST_F(MatchViewTest, CarrierHighlightedAndFrozenPlayersAreDrawnDifferently) {
  BuildInto();
  JugadorCampo* carrier = logic->jugadoresEquipoJugador[6];
  logic->SetJugadorPosesion(carrier);
  JugadorCampo* yellowPlayer = logic->jugadoresEquipoCPU[4];
  yellowPlayer->sprite = "jugadorAmarillo";
  JugadorCampo* frozen = logic->jugadoresEquipoCPU[6];
  frozen->esperandoIndividualmente = true;
  frozen->spriteTint = PlayerTint{1, 1, 1, 0.5f};
  DrawOnce();
  const MatchView& v = *gui->matchView;
  auto EllipseAt = [&](Vec2 mundo, auto pred) {
    const Vec2 d = v.WorldToDesign(mundo);
    for (const DrawCall& c : r.calls()) {
      if (c.kind != DrawCall::Kind::Ellipse) continue;
      if (std::abs(c.rect.Center().x - d.x) < 1.0f && std::abs(c.rect.Center().y - d.y) < 1.0f && pred(c)) return true;
    }
    return false;
  };
  // The yellow mark of an opponent in the play.
  EXPECT_TRUE(EllipseAt(yellowPlayer->posicion(), [](const DrawCall& c) { return c.color.b < 0.2f && c.color.r > 0.9f; }));
  // A frozen player is dimmed.
  EXPECT_TRUE(EllipseAt(frozen->posicion(), [](const DrawCall& c) { return c.color.a == 0.5f; }));
  // The carrier is bigger than the others (scale 1 against 0.65).
  float carrierRadius = 0, otherRadius = 0;
  for (const DrawCall& c : r.calls()) {
    if (c.kind != DrawCall::Kind::Ellipse) continue;
    const Vec2 dp = v.WorldToDesign(carrier->posicion());
    const Vec2 dq = v.WorldToDesign(logic->jugadoresEquipoJugador[2]->posicion());
    if (std::abs(c.rect.Center().x - dp.x) < 1 && std::abs(c.rect.Center().y - dp.y) < 1) carrierRadius = std::max(carrierRadius, c.rect.w);
    if (std::abs(c.rect.Center().x - dq.x) < 1 && std::abs(c.rect.Center().y - dq.y) < 1) otherRadius = std::max(otherRadius, c.rect.w);
  }
  EXPECT_GT(carrierRadius, otherRadius);
  // The ball sits at the carrier's feet.
  const Vec2 ball = v.WorldToDesign(carrier->posicion() + Vec2{0.09f, -0.07f});
  EXPECT_TRUE(EllipseAt(carrier->posicion() + Vec2{0.09f, -0.07f}, [](const DrawCall& c) { return c.rect.w < 12; }))
      << ball.x << "," << ball.y;
}

TEST_F(MatchViewTest, PassPanelDrawsTheRadarMarkersWithTheirLooks) {
  BuildInto();
  JugadorCampo* carrier = logic->jugadoresEquipoJugador[6];
  logic->SetJugadorPosesion(carrier);
  logic->playerController->tipoAccion = TiposAccion::Pasar;
  gui->ShowPanelPasar(TiposAccion::Pasar);
  JugadorCampo* objetivo = logic->jugadoresEquipoJugador[9];
  gui->SeleccionarJugadorPase(gui->userMarkers[9], objetivo);
  DrawOnce();
  // The carrier's marker shows the ball, the chosen one is marked, the rest
  // in their team's look; CPU markers are half transparent.
  EXPECT_EQ(gui->userMarkers[6]->spriteName, "ball");
  EXPECT_EQ(gui->userMarkers[9]->spriteName, "jugadorSeleccionado");
  EXPECT_EQ(gui->userMarkers[3]->spriteName, "jugadorPlayer");
  EXPECT_EQ(gui->cpuMarkers[3]->spriteName, "jugadorPlayer2");
  EXPECT_FLOAT_EQ(gui->cpuMarkers[3]->color.a, 0.5f);
  // Each marker is drawn as a disc with its number, the chosen one in cyan.
  const Rect chosen = ui::RectToDesign(gui->userMarkers[9]->WorldRect());
  bool cyanColour = false;
  for (const DrawCall& c : r.calls()) {
    if (c.kind == DrawCall::Kind::Ellipse && std::abs(c.rect.x - chosen.x) < 1 && std::abs(c.rect.y - chosen.y) < 1) {
      cyanColour = c.color.r < 0.3f && c.color.g > 0.9f && c.color.b > 0.9f;
    }
  }
  EXPECT_TRUE(cyanColour);
  // Every marker sits inside the pass panel.
  const Rect panel = gui->pnPasar->WorldRect();
  for (GUIGameButton* m : gui->userMarkers) {
    const Vec2 c = m->WorldCenter();
    EXPECT_TRUE(c.x >= panel.x && c.x <= panel.Right() && c.y >= panel.y && c.y <= panel.Bottom()) << m->name;
  }
}

TEST_F(MatchViewTest, ClipCardShowsTitleDressedPlayerDefendersResultAndComment) {
  BuildInto();
  ClipCard t;
  t.clip = AnimClip::EntradaSueloResolucion;
  t.scaleX = -1.0f;
  t.shirts = {"color004_camiseta"};
  t.faces = {"cara012_cara"};
  t.defenders = 2;
  t.exito = true;
  t.effect = EffectGroup::Fuego;
  t.comentario = "What a tackle!";
  r.BeginFrame(Color::Black());
  gui->matchView->DrawCard(r, t);
  // The whole player, facing left: his face and kit 4, over the scene of
  // the clip, facing the same way; the defenders wear the other side's kit
  // (the user's, kit 2, as kit 4 is neither side's).
  const DrawCall* player = Footballer();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->sprite.flipX);
  const auto seen = ParseFootballerSprite(player->name);
  ASSERT_TRUE(seen) << player->name;
  EXPECT_EQ(seen->second, FootballerPart::Whole);
  EXPECT_EQ(seen->first.kit, 4);
  EXPECT_EQ(seen->first.face, 12);
  EXPECT_FALSE(seen->first.keeper);
  const DrawCall* scene = r.FindSprite("EntradaSueloResolucion");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->atlas, "clips");
  EXPECT_TRUE(scene->sprite.flipX);
  EXPECT_LT(scene - &r.calls().front(), player - &r.calls().front()) << "the scene is behind the player";
  EXPECT_EQ(Fills(KitColoursOf(2).shirt), 2);
  EXPECT_NE(r.FindText("What a tackle!"), nullptr);
  EXPECT_NE(r.FindText(ui::LookupText("clip_EntradaSueloResolucion")), nullptr);
  EXPECT_NE(r.FindText(ui::LookupText("clip_exito")), nullptr);
  EXPECT_NE(r.FindText(ui::LookupText("efecto_fuego")), nullptr);
}

TEST_F(MatchViewTest, ThePlayingClipIsDrawnDuringTheMatch) {
  BuildInto();
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->btSacar); }, 15.0f));
  ASSERT_TRUE(driver->Press(*gui->btSacar));
  // The kick-off's clips: the referee, the short pass, the run.
  bool seen = false;
  for (int i = 0; i < 600 && !seen; ++i) {
    Step();
    if (!logic->aniManager->clipRunning()) continue;
    const ClipCard t = logic->aniManager->card();
    if (t.clip == AnimClip::CampoScroll01 || t.clip == AnimClip::AvisoFinalSecuencia) continue;
    DrawOnce();
    seen = r.FindText(ui::LookupText("clip_" + std::string(AnimClipName(t.clip)))) != nullptr;
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace cancha::test

namespace cancha::test {
namespace {

// The kits both sides wear, on the pitch discs and the clip card, read back
// from the renderer's fills.
class Kits : public MatchViewTest {};

TEST_F(Kits, ThePitchDiscsAreTheWornKitAndTheRivalsOwn) {
  equipoJugador.camiseta = "color005";
  equipoCPU.camiseta = "color009";
  BuildInto();
  DrawOnce();
  EXPECT_EQ(Fills(KitColoursOf(5).shirt), 11);
  EXPECT_EQ(Fills(KitColoursOf(9).shirt), 11);
  // Each field number in its kit's number colour, one per side.
  for (const KitColours* k : {&KitColoursOf(5), &KitColoursOf(9)}) {
    const auto numbers = std::count_if(r.calls().begin(), r.calls().end(), [&](const DrawCall& d) {
      return d.kind == DrawCall::Kind::Text && d.name == "7" && d.color == k->number;
    });
    EXPECT_GE(numbers, 1);
  }
}

TEST_F(Kits, ARivalInAShirtLikeOursWearsAContrastingKit) {
  equipoJugador.camiseta = "color001";  // orange
  equipoCPU.camiseta = "color003";      // red
  BuildInto();
  const int alternative = ContrastingKit(1, 3);
  ASSERT_NE(alternative, 3);
  EXPECT_EQ(logic->equipoCPU.camiseta, ShirtName(alternative));
  EXPECT_EQ(logic->equipoJugador.camiseta, "color001");
  DrawOnce();
  EXPECT_EQ(Fills(KitColoursOf(1).shirt), 11);
  EXPECT_EQ(Fills(KitColoursOf(alternative).shirt), 11);
  EXPECT_EQ(Fills(KitColoursOf(3).shirt), 0);
}

TEST_F(Kits, TheClipCardDressesTheUsersPlayerInTheWornKit) {
  equipoJugador.camiseta = "color011";
  equipoCPU.camiseta = "color008";
  BuildInto();
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->btSacar); }, 15.0f));
  ASSERT_TRUE(driver->Press(*gui->btSacar));
  ClipCard t;
  ASSERT_TRUE(RunUntil(
      [&] {
        t = logic->aniManager->card();
        return !t.shirts.empty();
      },
      10.0f));
  EXPECT_EQ(KitNumber(t.shirts.front()), 11) << "the kick-off shows the user's player";
  r.BeginFrame(Color::Black());
  gui->matchView->DrawCard(r, t);
  const DrawCall* player = Footballer();
  ASSERT_NE(player, nullptr);
  const auto seen = ParseFootballerSprite(player->name);
  ASSERT_TRUE(seen) << player->name;
  EXPECT_EQ(seen->first.kit, 11);
}

}  // namespace
}  // namespace cancha::test
