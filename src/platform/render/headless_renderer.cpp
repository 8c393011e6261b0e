/*
 * Each drawing call is appended to one list, so the list order is the paint order and later code
 * can tell what lies under what. BeginFrame empties the list and nothing else does, which keeps a
 * finished frame readable until the next one starts.
 */
#include "platform/render/headless_renderer.h"

namespace cancha {

void HeadlessRenderer::BeginFrame(Color clear) {
  clear_ = clear;
  calls_.clear();
}
void HeadlessRenderer::FillRect(const Rect& r, Color c) {
  calls_.push_back({DrawCall::Kind::FillRect, r, c, {}, {}, {}, {}});
}
// The thickness is not recorded, here or in Line.
void HeadlessRenderer::OutlineRect(const Rect& r, Color c, float) {
  calls_.push_back({DrawCall::Kind::OutlineRect, r, c, {}, {}, {}, {}});
}
void HeadlessRenderer::Line(Vec2 a, Vec2 b, Color c, float) {
  calls_.push_back({DrawCall::Kind::Line, {a.x, a.y, b.x, b.y}, c, {}, {}, {}, {}});
}
void HeadlessRenderer::FillEllipse(const Rect& bounds, Color c) {
  calls_.push_back({DrawCall::Kind::Ellipse, bounds, c, {}, {}, {}, {}});
}
void HeadlessRenderer::DrawSprite(std::string_view atlas, std::string_view name, const Rect& r,
                                  const SpriteStyle& style) {
  calls_.push_back({DrawCall::Kind::Sprite, r, style.tint, std::string(atlas), std::string(name),
                    style, {}});
}
// The rectangle stored is the measured box, not the anchor. With a width of 100 and an anchor at x
// = 200 it starts at 200, 150 or 100 for left, centre or right; anchor.y is its vertical middle.
void HeadlessRenderer::DrawText(std::string_view utf8, Vec2 anchor, const TextStyle& style) {
  Vec2 size = MeasureText(utf8, style.fontSize);
  float x = style.align == TextAlign::Left     ? anchor.x
            : style.align == TextAlign::Center ? anchor.x - size.x * 0.5f
                                               : anchor.x - size.x;
  calls_.push_back({DrawCall::Kind::Text, {x, anchor.y - size.y * 0.5f, size.x, size.y},
                    style.color, {}, std::string(utf8), {}, style});
}
void HeadlessRenderer::SetClip(const Rect& r) {
  calls_.push_back({DrawCall::Kind::SetClip, r, {}, {}, {}, {}, {}});
}
void HeadlessRenderer::ClearClip() {
  calls_.push_back({DrawCall::Kind::ClearClip, {}, {}, {}, {}, {}, {}});
}

// The pointer leads into the list itself, so use it before another call is recorded or a new frame
// begins.
const DrawCall* HeadlessRenderer::FindText(std::string_view text) const {
  for (const auto& c : calls_)
    if (c.kind == DrawCall::Kind::Text && c.name == text) return &c;
  return nullptr;
}
const DrawCall* HeadlessRenderer::FindSprite(std::string_view name) const {
  for (const auto& c : calls_)
    if (c.kind == DrawCall::Kind::Sprite && c.name == name) return &c;
  return nullptr;
}

}  // namespace cancha
