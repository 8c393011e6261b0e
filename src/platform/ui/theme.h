#pragma once
// The colours every screen draws its buttons and texts from, chosen so that
// white text on each of them reads (a contrast ratio of 3:1 or better, the
// check the road's contrast test makes on every screen).

#include "platform/render/renderer.h"

namespace cancha::ui::theme {

/// The main action of a screen (play, buy, tournaments): a deep orange.
inline constexpr Color kAccion = Color::Rgb(196, 110, 18);
/// A positive or secondary action (points, daily gifts).
inline constexpr Color kPositivo = Color::Rgb(46, 125, 60);
/// Greyed, locked things: the shape darkens, its text stays readable.
inline constexpr Color kBloqueado = Color::Rgb(51, 51, 51);
inline constexpr Color kTextoBloqueado = Color::Rgb(170, 170, 170);

}  // namespace cancha::ui::theme
