#pragma once
// MatchView: draws the match itself through the Renderer: the pitch with its
// lines and goals, the 22 players (their kits' colours, field number, the
// carrier with the ball, frozen and highlighted players), the ball, and the
// cinematic clip now playing as a card (title, the dressed player,
// defenders, success or failure, power effect, and the commentary line). The widget tree of the
// in-match screen is drawn over it.
//
// It is the deepest widget of the match screen's tree, so whatever draws the
// tree (the window's canvas, the offscreen screenshot, a headless test)
// draws the pitch under the panels. It reads the match and never changes it.

#include <string>

#include "platform/core/vec2.h"
#include "platform/render/renderer.h"
#include "platform/ui/widget.h"

namespace cancha {

class GameLogic;
class JugadorCampo;
struct ClipCard;
struct KitColours;

class MatchView : public ui::Widget {
 public:
  explicit MatchView(std::string name = "MatchView");
  /// Design pixels per world unit, and the design point of the world origin.
  float scale = 140.0f;
  Vec2 centre{640.0f, 370.0f};
  /// The match drawn (none: GameLogic of the running scene).
  GameLogic* logic = nullptr;
  std::string atlasGame = "game";
  std::string atlasCaras = "caras";

  /// World (pitch plane, y up) to design pixels (top-left origin, y down).
  Vec2 WorldToDesign(Vec2 mundo) const { return {centre.x + mundo.x * scale, centre.y - mundo.y * scale}; }

  /// The whole frame's match part: pitch, players, ball, clip card.
  void Draw(Renderer& r) const;
  void DrawSelf(Renderer& r, const Rect& /*d*/, float /*alpha*/) override { Draw(r); }
  void DrawPitch(Renderer& r) const;
  void DrawPlayers(Renderer& r) const;
  void DrawBall(Renderer& r) const;
  /// The clip card, when a clip is playing.
  void DrawClipCard(Renderer& r) const;
  /// The slim banner of an endless loop, for a given clip summary.
  void DrawBanner(Renderer& r, const ClipCard& t) const;
  /// The card for a given clip summary (tests draw one directly).
  void DrawCard(Renderer& r, const ClipCard& t) const;

 private:
  GameLogic* gl() const;
  /// The pitch itself, goals at `left` and `right` (world).
  void PaintPitch(Renderer& r, Vec2 left, Vec2 right) const;
  void DrawPlayer(Renderer& r, const JugadorCampo& jc, const KitColours& kit) const;
};

}  // namespace cancha
