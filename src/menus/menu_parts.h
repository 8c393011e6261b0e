#pragma once
// The main menu's building blocks, shared by the files that build its
// panels: the makers of labels, sprites, buttons, panels and modal windows
// in the menu's look (taken from the theme), and the panels' placements.

#include "platform/ui/theme.h"
#include <cmath>
#include <string>

#include "menus/gui_menu_logic.h"
#include "menus/menu_button.h"
#include "platform/render/renderer.h"
#include "platform/ui/popup.h"
#include "platform/ui/widgets.h"

namespace cancha::menu_parts {

using F = MenuButton::MenuButtonFunction;

// Below the header bar the scenes share.
inline constexpr Vec2 kBackButtonPos{-545, 265};
/// A back button under the header bar.
inline constexpr Vec2 kBackButtonSize{170, 60};
/// The rewards of a match window: one card each.
inline constexpr Color kPrizeCard = ui::theme::kPanel;
/// A prize already won.
inline constexpr std::string_view kPrizeWonTick = "Recompensa_tick";
// Windows and their blockers sit above every panel element.
inline constexpr int kWindowDepth = 40;
// The map: one element every kMapStep, alternately above and below.
inline constexpr float kMapStep = 170.0f;
inline constexpr float kMapRise = 80.0f;
inline constexpr Vec2 kMapView{1200, 440};
inline constexpr Vec2 kMapElement{150, 170};
inline constexpr float kMapMargin = 15.0f;
// A stop's crest stands this far above the stop's centre.
inline constexpr float kMapCrestRise = 15.0f;

/// A stop of a map drawn as a round badge, and the path of steps from it to
/// the next stop (`nextIsUpper`: the next one is the upper of the zig-zag),
/// drawn where neither badge covers it. The steps come after the stop's
/// own children, so their order is kept.
inline void DressMapStop(MenuButton& stop, bool hasNext, bool nextIsUpper) {
  stop.SetSprite("Menu", "gui_map_stop");
  if (!hasNext) return;
  constexpr float kRadius = 62.0f, kStepGap = 18.0f;
  const Vec2 from{0, kMapCrestRise};
  const Vec2 to{kMapStep, kMapCrestRise + (nextIsUpper ? 2.0f : -2.0f) * kMapRise};
  const Vec2 d{to.x - from.x, to.y - from.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  int n = 0;
  for (float t = 0; t <= length; t += kStepGap) {
    if (t < kRadius || length - t < kRadius) continue;
    const Vec2 p{from.x + d.x * t / length, from.y + d.y * t / length};
    ui::AddSprite(stop, "spCamino" + std::to_string(n++), p, {12, 12}, "Menu", "gui_map_path");
  }
}


inline ui::Label& MakeLabel(ui::Widget& parent, std::string name, Vec2 pos, int fontSize, Vec2 size = {600, 40}) {
  return ui::AddLabel(parent, std::move(name), pos, size, fontSize);
}

inline ui::Sprite& MakeSprite(ui::Widget& parent, std::string name, Vec2 pos, Vec2 size, std::string sprite = {}) {
  return ui::AddSprite(parent, std::move(name), pos, size, sprite.empty() ? std::string() : "Menu", std::move(sprite));
}

inline MenuButton& MakeButton(ui::Widget& parent, GUIMenuLogic* logic, std::string name, F f, Vec2 pos, Vec2 size,
                       Color color, std::string key = {}, int fontSize = ui::theme::kFontTitle) {
  auto& b = parent.Add<MenuButton>(std::move(name), f, logic);
  b.localPosition = pos;
  b.size = size;
  b.color = color;
  if (!key.empty()) MakeLabel(b, b.name + "_lb", {0, 0}, fontSize, size).SetKey(std::move(key));
  return b;
}

inline ui::Panel& MakePanel(ui::Widget& parent, std::string name, Vec2 pos, Vec2 size, Color color,
                      bool outlined = false) {
  auto& p = parent.Add<ui::Panel>(std::move(name));
  p.localPosition = pos;
  p.size = size;
  p.color = color;
  p.outlined = outlined;
  p.outlineColor = ui::theme::kBorder;
  return p;
}

// A window over a dimmed screen that takes every press: the blocker, then
// the card that pops in.
inline ui::Panel& MakeModalWindow(ui::Widget& parent, std::string blockerName, std::string name, Vec2 size) {
  auto& b = parent.Add<ui::ModalBlocker>(std::move(blockerName));
  b.color = ui::theme::kDim;
  auto& v = MakePanel(parent, std::move(name), {0, 0}, size, ui::theme::kCard, true);
  v.inputEnabled = true;
  v.AddBehaviour<ui::Popup>();
  return v;
}

inline void SetTreeDepth(ui::Widget& w, int depth) {
  w.depth = depth;
  for (const auto& c : w.children()) SetTreeDepth(*c, depth);
}

}  // namespace cancha::menu_parts
