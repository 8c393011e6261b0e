#pragma once
// The main menu's building blocks, shared by the files that build its
// panels: the screen's colours and the makers of labels, sprites, buttons,
// panels and modal windows in the menu's look.

#include "platform/ui/theme.h"
#include <cmath>
#include <string>

#include "menus/gui_menu_logic.h"
#include "menus/menu_button.h"
#include "platform/render/renderer.h"
#include "platform/ui/popup.h"
#include "platform/ui/widgets.h"

namespace cancha::menu_piezas {

using F = MenuButton::MenuButtonFunction;

inline constexpr Vec2 kPantalla{static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
// The look of team management: navy ground, lighter navy cards.
inline constexpr Color kFondo = Color::Rgb(28, 44, 70);
inline constexpr Color kTarjeta = Color::Rgb(40, 62, 96);
inline constexpr Color kBorde = Color::Rgb(90, 120, 160);
inline constexpr Color kNaranja = ui::theme::kAccion;
inline constexpr Color kAzul = Color::Rgb(60, 130, 210);
inline constexpr Color kGris = Color::Rgb(120, 130, 150);
inline constexpr Color kRojo = Color::Rgb(200, 60, 60);
inline constexpr Color kVerde = Color::Rgb(70, 150, 80);
// Below the header bar the scenes share.
inline constexpr Vec2 kBotonVolver{-545, 265};
// Windows and their blockers sit above every panel element.
inline constexpr int kDepthVentana = 40;
// The map: one element every kPasoMapa, alternately above and below.
inline constexpr float kPasoMapa = 170.0f;
inline constexpr float kAlturaMapa = 80.0f;
inline constexpr Vec2 kVistaMapa{1200, 440};
inline constexpr Vec2 kElementoMapa{150, 170};
inline constexpr float kMargenMapa = 15.0f;
// A stop's crest stands this far above the stop's centre.
inline constexpr float kAlturaEscudoMapa = 15.0f;

/// A stop of a map drawn as a round badge, and the path of steps from it to
/// the next stop (`siguienteArriba`: the next one is the upper of the zig-zag),
/// drawn where neither badge covers it. The steps come after the stop's
/// own children, so their order is kept.
inline void DressMapStop(MenuButton& el, bool hayOtra, bool siguienteArriba) {
  el.SetSprite("Menu", "gui_map_stop");
  if (!hayOtra) return;
  constexpr float kRadio = 62.0f, kPaso = 18.0f;
  const Vec2 desde{0, kAlturaEscudoMapa};
  const Vec2 hasta{kPasoMapa, kAlturaEscudoMapa + (siguienteArriba ? 2.0f : -2.0f) * kAlturaMapa};
  const Vec2 d{hasta.x - desde.x, hasta.y - desde.y};
  const float largo = std::sqrt(d.x * d.x + d.y * d.y);
  int n = 0;
  for (float t = 0; t <= largo; t += kPaso) {
    if (t < kRadio || largo - t < kRadio) continue;
    const Vec2 p{desde.x + d.x * t / largo, desde.y + d.y * t / largo};
    ui::AddSprite(el, "spCamino" + std::to_string(n++), p, {12, 12}, "Menu", "gui_map_path");
  }
}


inline ui::Label& NuevoLabel(ui::Widget& padre, std::string nombre, Vec2 pos, int fontSize, Vec2 size = {600, 40}) {
  return ui::AddLabel(padre, std::move(nombre), pos, size, fontSize);
}

inline ui::Sprite& NuevoSprite(ui::Widget& padre, std::string nombre, Vec2 pos, Vec2 size, std::string sprite = {}) {
  return ui::AddSprite(padre, std::move(nombre), pos, size, sprite.empty() ? std::string() : "Menu", std::move(sprite));
}

inline MenuButton& NuevoBoton(ui::Widget& padre, GUIMenuLogic* logic, std::string nombre, F f, Vec2 pos, Vec2 size,
                       Color color, std::string key = {}, int fontSize = 30) {
  auto& b = padre.Add<MenuButton>(std::move(nombre), f, logic);
  b.localPosition = pos;
  b.size = size;
  b.color = color;
  if (!key.empty()) NuevoLabel(b, b.name + "_lb", {0, 0}, fontSize, size).SetKey(std::move(key));
  return b;
}

inline ui::Panel& NuevoPanel(ui::Widget& padre, std::string nombre, Vec2 pos, Vec2 size, Color color,
                      bool borde = false) {
  auto& p = padre.Add<ui::Panel>(std::move(nombre));
  p.localPosition = pos;
  p.size = size;
  p.color = color;
  p.outlined = borde;
  p.outlineColor = kBorde;
  return p;
}

// A window over a dimmed screen that takes every press: the blocker, then
// the card that pops in.
inline ui::Panel& NuevaVentanaModal(ui::Widget& padre, std::string bloqueo, std::string nombre, Vec2 size) {
  auto& b = padre.Add<ui::ModalBlocker>(std::move(bloqueo));
  b.color = Color{0, 0, 0, 0.55f};
  auto& v = NuevoPanel(padre, std::move(nombre), {0, 0}, size, kTarjeta, true);
  v.inputEnabled = true;
  v.AddBehaviour<ui::Popup>();
  return v;
}

inline void FijarDepth(ui::Widget& w, int depth) {
  w.depth = depth;
  for (const auto& c : w.children()) FijarDepth(*c, depth);
}

}  // namespace cancha::menu_piezas
