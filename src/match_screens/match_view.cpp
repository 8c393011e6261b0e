/*
 * Paints the match back to front: pitch, players, ball, then the card or banner of the running
 * clip. State is read from the match controller at each draw and is not changed here; without a
 * controller the pitch still appears, and the ball is looked up by its object name. World
 * positions pass through WorldToDesign. The pitch markings grow with scale, while players, ball
 * and cards have sizes fixed in design units.
 */
#include "match_screens/match_view.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "match/animation_manager.h"
#include "match/campo.h"
#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "match/match_scene.h"
#include "platform/core/engine.h"
#include "platform/render/composed_art.h"
#include "platform/render/kit_colours.h"
#include "platform/ui/theme.h"
#include "platform/ui/widgets.h"

namespace cancha {

namespace {

constexpr float kPi = 3.14159265f;

// Joins 40 straight chords, so a full circle has one every 9 degrees. Angles are in radians from
// the right-hand side; design y grows downward, so a rising angle turns clockwise on screen.
void DrawCircleArc(Renderer& r, Vec2 c, float radius, Color col, float lineWidth = 2.0f, float fromAngle = 0.0f,
             float toAngle = 2.0f * kPi) {
  constexpr int kDashSegments = 40;
  Vec2 prev{c.x + radius * std::cos(fromAngle), c.y + radius * std::sin(fromAngle)};
  for (int i = 1; i <= kDashSegments; ++i) {
    const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / kDashSegments;
    const Vec2 p{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
    r.Line(prev, p, col, lineWidth);
    prev = p;
  }
}

// Takes the full width and height, not radii: a circle of radius 13 needs 26 by 26.
Rect BoxAround(Vec2 c, float w, float h) { return {c.x - w * 0.5f, c.y - h * 0.5f, w, h}; }

// The clip cards' scenes: art/clips/, one drawing per kind of clip
// (names.txt maps the clip names onto them).
constexpr std::string_view kClipAtlas = "clips";

TextStyle TextStyleOf(int size, Color c, TextAlign a = TextAlign::Center) {
  TextStyle s;
  s.fontSize = size;
  s.color = c;
  s.align = a;
  return s;
}

const char* EffectName(EffectGroup g) {
  switch (g) {
    case EffectGroup::Basico: return "efecto_basico";
    case EffectGroup::Fuego: return "efecto_fuego";
    case EffectGroup::Trueno: return "efecto_trueno";
    case EffectGroup::Pantera: return "efecto_pantera";
    case EffectGroup::Mono: return "efecto_mono";
    case EffectGroup::Oso1:
    case EffectGroup::Oso2: return "efecto_oso";
    case EffectGroup::Lobo1:
    case EffectGroup::Lobo2: return "efecto_lobo";
  }
  return "efecto_basico";
}

// The alpha of 0.8 lets the halo behind the figure stay translucent; DrawCard raises it to 1 when
// the same colour is used for text. Basico falls to the default.
Color EffectColour(EffectGroup g) {
  switch (g) {
    case EffectGroup::Fuego: return {1.0f, 0.45f, 0.1f, 0.8f};
    case EffectGroup::Trueno: return {1.0f, 0.95f, 0.3f, 0.8f};
    case EffectGroup::Pantera: return {0.6f, 0.2f, 0.8f, 0.8f};
    case EffectGroup::Mono: return {0.6f, 0.4f, 0.2f, 0.8f};
    case EffectGroup::Oso1:
    case EffectGroup::Oso2: return {0.5f, 0.3f, 0.15f, 0.8f};
    case EffectGroup::Lobo1:
    case EffectGroup::Lobo2: return {0.7f, 0.75f, 0.85f, 0.8f};
    default: return {0.5f, 0.9f, 1.0f, 0.8f};
  }
}

}  // namespace

MatchView::MatchView(std::string name) : ui::Widget(std::move(name)) {
  size = {static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
}

// A controller set by the owner wins; otherwise the current engine is searched at each call. The
// result can be null, so callers test it before use.
GameLogic* MatchView::gl() const {
  if (logic) return logic;
  Engine* e = Engine::CurrentOrNull();
  return e ? e->context().FindPart<GameLogic>() : nullptr;
}

void MatchView::Draw(Renderer& r) const {
  DrawPitch(r);
  DrawPlayers(r);
  DrawBall(r);
  DrawClipCard(r);
}

void MatchView::DrawPitch(Renderer& r) const {
  // The pitch only changes with the view's placing and the goals': drawn once
  // into a kept picture, shown again while those stay.
  const GameLogic* g = gl();
  // Without a pitch object the goals fall back to the two ends of the drawn length, on the middle
  // line.
  Vec2 left{-pitch_scene::DRAWN_LENGTH * 0.5f, 0}, right{pitch_scene::DRAWN_LENGTH * 0.5f, 0};
  if (g && g->campo) {
    left = g->campo->LeftGoalPosition();
    right = g->campo->RightGoalPosition();
  }
  uint64_t version = 1469598103934665603ull;  // FNV-1a over the values' bits
  // This list is the cache key: a varying value that PaintPitch comes to depend on must be added
  // here, or the old picture stays on screen after it changes.
  for (float v : {scale, centre.x, centre.y, left.x, left.y, right.x, right.y}) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    version = (version ^ bits) * 1099511628211ull;
  }
  // The painter captures left and right by reference, so it has to run before this call returns.
  r.DrawCachedLayer("match_pitch", version, [&](Renderer& layer) { PaintPitch(layer, left, right); });
}

void MatchView::PaintPitch(Renderer& r, Vec2 left, Vec2 right) const {
  r.FillRect({0, 0, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)},
             ui::theme::kGrass);
  const float w = pitch_scene::DRAWN_LENGTH, h = pitch_scene::DRAWN_WIDTH;
  // World y grows upward and design y downward, so the top left corner takes plus half the width
  // of the pitch. Swapping the signs would give the rectangle a negative height.
  const Vec2 tl = WorldToDesign({-w * 0.5f, h * 0.5f});
  const Vec2 br = WorldToDesign({w * 0.5f, -h * 0.5f});
  const Rect campo{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
  // Mown stripes, one per grid column.
  const int stripeCount = static_cast<int>(Campo::NUMERO_DIVISIONES_ANCHO);
  for (int i = 0; i < stripeCount; ++i) {
    const float fw = campo.w / static_cast<float>(stripeCount);
    // Each stripe is half a unit wider than its column, so neighbours overlap and no grass line
    // shows between them at fractional widths.
    r.FillRect({campo.x + fw * static_cast<float>(i), campo.y, fw + 0.5f, campo.h}, i % 2 ? ui::theme::kPitchStripeLight : ui::theme::kPitchStripe);
  }
  r.OutlineRect(campo, ui::theme::kPitchMarkings, 3.0f);
  const Vec2 c = WorldToDesign({0, 0});
  r.Line({c.x, campo.y}, {c.x, campo.Bottom()}, ui::theme::kPitchMarkings, 3.0f);
  DrawCircleArc(r, c, 0.55f * scale, ui::theme::kPitchMarkings, 3.0f);
  r.FillEllipse(BoxAround(c, 8, 8), ui::theme::kPitchMarkings);
  // Penalty and goal areas, penalty spots and arcs.
  const float areaL = 1.0f * scale, areaA = 2.2f * scale, smallAreaLength = 0.38f * scale, smallAreaHeight = 1.1f * scale;
  for (int lado = 0; lado < 2; ++lado) {
    const float x = lado == 0 ? campo.x : campo.Right();
    // s points from the goal line into the field. Rectangles need their left edge, so on the right
    // side the area's length is subtracted from x instead.
    const float s = lado == 0 ? 1.0f : -1.0f;
    const Rect area{lado == 0 ? x : x - areaL, c.y - areaA * 0.5f, areaL, areaA};
    r.OutlineRect(area, ui::theme::kPitchMarkings, 3.0f);
    const Rect smallArea{lado == 0 ? x : x - smallAreaLength, c.y - smallAreaHeight * 0.5f, smallAreaLength, smallAreaHeight};
    r.OutlineRect(smallArea, ui::theme::kPitchMarkings, 3.0f);
    const Vec2 spotPos{x + s * 0.7f * scale, c.y};
    r.FillEllipse(BoxAround(spotPos, 6, 6), ui::theme::kPitchMarkings);
    const float a0 = lado == 0 ? -0.93f : kPi - 0.93f;
    DrawCircleArc(r, spotPos, 0.5f * scale, ui::theme::kPitchMarkings, 2.0f, a0, a0 + 1.86f);
  }
  // The goals stand outside the lines, where the pitch object puts them.
  const float prof = 0.22f * scale, goalMouth = 0.75f * scale;
  // s is the outward direction: the left goal reaches from d.x - prof to d.x, the right one from
  // d.x to d.x + prof. Four net lines cut the mouth into fifths.
  for (const auto& [p, s] : {std::pair{left, -1.0f}, std::pair{right, 1.0f}}) {
    const Vec2 d = WorldToDesign(p);
    const Rect goalRect{s < 0 ? d.x - prof : d.x, d.y - goalMouth * 0.5f, prof, goalMouth};
    r.FillRect(goalRect, ui::theme::kGoalMouth);
    r.OutlineRect(goalRect, ui::theme::kText, 3.0f);
    for (int i = 1; i < 5; ++i) {
      const float yy = goalRect.y + goalRect.h * static_cast<float>(i) / 5.0f;
      r.Line({goalRect.x, yy}, {goalRect.Right(), yy}, ui::theme::kGoalNet, 1.0f);
    }
  }
}

void MatchView::DrawPlayer(Renderer& r, const JugadorCampo& jc, const KitColours& kit) const {
  const Vec2 p = WorldToDesign(jc.posicion());
  // Relative to the normal player size, so 1 means a radius of 13 units. Only the x scale is read.
  const float objectScale = jc.gameObject().localScale().x / JugadorCampo::PLAYER_SCALE;
  const float radius = 13.0f * objectScale;
  // The tint's alpha fades shadow, shirt, rings of the kit, edge and number together; the halo and
  // the waiting ring keep their own alpha.
  const float alpha = jc.spriteTint.a;
  // The look the match asked for: the carrier, an opponent in the play
  // (yellow), the chosen pass target; a frozen player is dimmed and ringed.
  const std::string& s = jc.sprite;
  // The halo goes down before the body, so only its rim shows: at normal size it is 36 wide under
  // a shirt of 26. Other sprite names get no halo.
  if (s == "ball") {
    r.FillEllipse(BoxAround(p, radius * 2.0f + 10.0f, radius * 2.0f + 10.0f), ui::theme::kRingPress);
  } else if (s == "jugadorAmarillo") {
    r.FillEllipse(BoxAround(p, radius * 2.0f + 10.0f, radius * 2.0f + 10.0f), ui::theme::kRingOnBall);
  } else if (s == "jugadorSeleccionado") {
    r.FillEllipse(BoxAround(p, radius * 2.0f + 12.0f, radius * 2.0f + 12.0f), ui::theme::kRingChosen);
  }
  // The worn kit: the shirt colour, a ring of the second colour, the
  // number in the kit's number colour.
  r.FillEllipse(BoxAround({p.x + 2.0f, p.y + 3.0f}, radius * 2.0f, radius * 1.6f), ui::theme::kPlayerShadow.WithAlpha(ui::theme::kPlayerShadow.a * alpha));
  r.FillEllipse(BoxAround(p, radius * 2.0f, radius * 2.0f), kit.shirt.WithAlpha(alpha));
  DrawCircleArc(r, p, radius - 2.5f, kit.second.WithAlpha(alpha), 3.0f);
  const Color edge = jc.isUsers() ? ui::theme::kText.WithAlpha(alpha) : ui::theme::kRivalEdge.WithAlpha(alpha);
  DrawCircleArc(r, p, radius, edge, jc.isUsers() ? 2.5f : 1.5f);
  if (jc.esperandoIndividualmente) DrawCircleArc(r, p, radius + 4.0f, ui::theme::kRingWaiting, 2.0f);
  // The font size is cut to a whole number: at an objectScale of 0.9, 12.6 becomes 12.
  r.DrawText(std::to_string(jc.numerocampo()), p,
             TextStyleOf(static_cast<int>(14.0f * objectScale), kit.number.WithAlpha(alpha)));
}

void MatchView::DrawPlayers(Renderer& r) const {
  const GameLogic* g = gl();
  if (!g) return;
  const KitColours& userKit = KitColoursOf(g->equipoJugador.camiseta);
  const KitColours& kitCPU = KitColoursOf(g->equipoCPU.camiseta);
  // Null while nobody has the ball; then neither loop skips a player and the last step draws
  // nothing.
  const JugadorCampo* portador = g->jugadorPosesion();
  for (const JugadorCampo* jc : g->jugadoresEquipoCPU) {
    if (jc != portador) DrawPlayer(r, *jc, kitCPU);
  }
  for (const JugadorCampo* jc : g->jugadoresEquipoJugador) {
    if (jc != portador) DrawPlayer(r, *jc, userKit);
  }
  // The carrier on top of everyone.
  if (portador) DrawPlayer(r, *portador, portador->isUsers() ? userKit : kitCPU);
}

void MatchView::DrawBall(Renderer& r) const {
  const GameLogic* g = gl();
  Vec2 p;
  bool hay = false;
  if (g && g->jugadorPosesion()) {
    // A carried ball is drawn beside the carrier's feet, a little right and below on screen,
    // whatever the ball object's own position is. That object counts only when there is no
    // carrier.
    p = g->jugadorPosesion()->posicion() + Vec2{0.09f, -0.07f};
    hay = true;
  } else if (Engine* e = Engine::CurrentOrNull()) {
    if (GameObject* b = e->Find(BALL_OBJECT_NAME)) {
      p = b->position();
      hay = true;
    }
  }
  if (!hay) return;
  const Vec2 d = WorldToDesign(p);
  r.FillEllipse(BoxAround(d, 11, 11), ui::theme::kMarkerBall);
  DrawCircleArc(r, d, 5.5f, ui::theme::kBallEdge, 1.5f);
}

void MatchView::DrawClipCard(Renderer& r) const {
  const GameLogic* g = gl();
  if (!g || !g->aniManager || !g->aniManager->clipRunning()) return;
  const ClipCard t = g->aniManager->card();
  // The end-of-sequence marker and the pitch scroll show no card of their own.
  if (t.clip == AnimClip::AvisoFinalSecuencia || t.clip == AnimClip::CampoScroll01 ||
      t.clip == AnimClip::CampoScroll01PrimeraVez) {
    return;
  }
  // An endless loop (the carrier waiting, the defenders standing off) goes
  // on while the user steers or chooses: a banner, not a card over the pitch.
  const AnimacionBase* p = g->aniManager->playing();
  // Both tests are needed: a loop with a duration of its own still gets the full card, as does a
  // clip when playing() gives null.
  if (p && p->loops && p->duracionBucle == 0.0f) {
    DrawBanner(r, t);
    return;
  }
  DrawCard(r, t);
}

void MatchView::DrawBanner(Renderer& r, const ClipCard& t) const {
  const Rect b{440, 76, 400, 40};
  r.FillRect(b, ui::theme::kMatchBanner.WithAlpha(0.85f));
  r.OutlineRect(b, ui::theme::kMatchGold.WithAlpha(0.9f), 2.0f);
  const std::string name(AnimClipName(t.clip));
  std::string title = ui::LookupText("clip_" + name);
  // A lookup that returns its own key means there is no text for it, so the bare clip name is
  // shown.
  if (title == "clip_" + name) title = name;
  r.DrawText(title, b.Center(), TextStyleOf(20, ui::theme::kMatchTitle));
}

void MatchView::DrawCard(Renderer& r, const ClipCard& t) const {
  const Rect card{400, 120, 480, 300};
  r.FillRect({card.x + 6, card.y + 8, card.w, card.h}, ui::theme::kCardShadow);
  r.FillRect(card, ui::theme::kMatchBanner.WithAlpha(0.94f));
  r.OutlineRect(card, ui::theme::kMatchGold, 3.0f);
  const std::string name(AnimClipName(t.clip));
  std::string title = ui::LookupText("clip_" + name);
  if (title == "clip_" + name) title = name;
  r.DrawText(title, {card.Center().x, card.y + 26}, TextStyleOf(26, ui::theme::kMatchTitle));

  // The scene of the clip behind, the dressed player in front of it, turned
  // the way he faces: head and body of one look, in the kit of his team.
  const bool playerClip = !t.faces.empty() || !t.shirts.empty();
  // With a player the scene shrinks and moves right to make room: the figure is centred at 120 and
  // 136 wide, so it ends at 188, before the scene's left edge at 195.
  const Rect sceneRect = playerClip ? Rect{card.x + 195, card.y + 55, 170, 170} : Rect{card.x + 140, card.y + 50, 200, 200};
  SpriteStyle sceneStyle;
  sceneStyle.flipX = t.scaleX < 0.0f;
  r.DrawSprite(kClipAtlas, AnimClipName(t.clip), sceneRect, sceneStyle);
  const Vec2 fig{card.x + 120, card.y + 150};
  // Drawn between scene and figure, so the glow lies over the first and behind the second.
  if (t.effect) r.FillEllipse(BoxAround(fig, 190, 190), EffectColour(*t.effect));
  // The defenders wear the other team's kit.
  const GameLogic* g = gl();
  const std::string shirt = t.shirts.empty() ? std::string() : t.shirts.front();
  const KitColours* others = nullptr;
  if (g) {
    // Shirts are compared by kit number, not by name. A match with the user's kit gives the
    // defenders the CPU's colours; anything else gives them the user's, and when both teams share
    // a number the first case wins.
    const bool ours = KitNumber(shirt) == KitNumber(g->equipoJugador.camiseta);
    others = &KitColoursOf(ours ? g->equipoCPU.camiseta : g->equipoJugador.camiseta);
  }
  if (playerClip) {
    FootballerLook look;
    if (t.piel) look.skin = Color{t.piel->r, t.piel->g, t.piel->b, 1.0f};
    if (!t.faces.empty()) look.face = FaceNumber(t.faces.front());
    look.kit = KitNumber(shirt);
    // The keeper's look hangs on the clip's name containing "Portero", so renaming a clip can
    // change how its player is dressed.
    look.keeper = AnimClipName(t.clip).find("Portero") != std::string_view::npos;
    SpriteStyle spriteStyle;
    spriteStyle.flipX = t.scaleX < 0.0f;
    // Height is width divided by the aspect, which keeps the drawing's proportions.
    r.DrawSprite(kFootballerAtlas, FootballerSprite(look, FootballerPart::Whole), BoxAround(fig, 136, 136 / kWholeAspect), spriteStyle);
  }
  // Defenders closing in.
  for (int i = 0; i < t.defenders; ++i) {
    // Defenders stand 34 apart and are 26 wide, with no cap here: the seventh ends at 447 of the
    // card's 480, an eighth would end at 481, past the edge.
    const Vec2 d{card.x + 230.0f + 34.0f * static_cast<float>(i), card.y + 245};
    r.FillEllipse(BoxAround(d, 26, 26), others ? others->shirt : ui::theme::kNoKit);
    if (others) DrawCircleArc(r, d, 10.5f, others->second, 2.5f);
    DrawCircleArc(r, d, 13, Color::Black(), 2.0f);
  }
  // Three states: unset shows no verdict, and only a set value chooses between the success and
  // failure texts.
  if (t.exito) {
    const bool effectSucceeded = *t.exito;
    r.DrawText(ui::LookupText(effectSucceeded ? "clip_exito" : "clip_fallo"), {card.Right() - 58, card.y + 150},
               TextStyleOf(22, effectSucceeded ? ui::theme::kGood : ui::theme::kBad));
  }
  if (t.effect) {
    r.DrawText(ui::LookupText(EffectName(*t.effect)), {card.Center().x, card.y + 48},
               TextStyleOf(18, EffectColour(*t.effect).WithAlpha(1.0f)));
  }
  if (!t.comentario.empty()) {
    r.DrawText(t.comentario, {card.Center().x, card.Bottom() - 22}, TextStyleOf(20, ui::theme::kText));
  }
}

}  // namespace cancha
