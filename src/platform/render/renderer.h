#pragma once
// Renderer: the one drawing interface of the game. Widgets and the match's
// world view both draw through it, so the window, the offscreen screenshot
// renderer and the headless test recorder all show the same frame.
//
// Coordinates are design pixels: a fixed 1280 x 720 canvas, origin at the
// top left, y growing downwards. The backend scales that canvas to whatever
// window it has, keeping the aspect ratio and filling the rest with bars
// (`Viewport`), and maps pointer positions back with the inverse.
//
// Not for: 3D, shaders or batching. The game's screens are a few hundred
// quads a frame; plain calls are enough.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/vec2.h"

namespace cancha {

/// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// From 0..255 channels.
  static constexpr Color Rgb(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
};

/// Axis-aligned rectangle: top-left corner and size, in design pixels.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  /// The overlap of two rectangles; empty (w or h 0) when they do not meet.
  Rect Intersect(const Rect& o) const;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect&) const = default;
};

enum class TextAlign { Left, Center, Right };

/// How a sprite's fill amount cuts it (progress bars, energy rings).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct SpriteStyle {
  Color tint = Color::White();
  float fillAmount = 1.0f;  ///< 0..1; only used when fill != None
  FillMethod fill = FillMethod::None;
  bool fillInverted = false;  ///< fill from the right/top/counter-clockwise
  bool flipX = false;
  bool flipY = false;
  float rotation = 0.0f;  ///< degrees, clockwise on screen, about the rect centre
};

struct TextStyle {
  int fontSize = 24;  ///< design pixels
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
};

/// The fixed design canvas every screen is laid out on.
inline constexpr int kDesignWidth = 1280;
inline constexpr int kDesignHeight = 720;

/// Letterboxed mapping of the design canvas onto an output of any size.
struct Viewport {
  float scale = 1.0f;    ///< output pixels per design pixel
  float offsetX = 0.0f;  ///< left bar width, output pixels
  float offsetY = 0.0f;  ///< top bar height, output pixels

  /// The largest uniform scale that fits the design canvas in `w` x `h`, centred.
  static Viewport Fit(int outputW, int outputH);
  Vec2 DesignToOutput(Vec2 p) const { return {offsetX + p.x * scale, offsetY + p.y * scale}; }
  Vec2 OutputToDesign(Vec2 p) const { return {(p.x - offsetX) / scale, (p.y - offsetY) / scale}; }
  Rect DesignToOutput(const Rect& r) const;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Starts a frame: clears the whole output (bars included) to `clear`.
  virtual void BeginFrame(Color clear) = 0;
  /// Presents (window) or finishes (offscreen) the frame.
  virtual void EndFrame() = 0;

  virtual void FillRect(const Rect& r, Color c) = 0;
  virtual void OutlineRect(const Rect& r, Color c, float thickness = 1.0f) = 0;
  virtual void Line(Vec2 a, Vec2 b, Color c, float thickness = 1.0f) = 0;
  /// Filled ellipse inside `bounds` (a circle when square).
  virtual void FillEllipse(const Rect& bounds, Color c) = 0;
  /// The sprite `name` of `atlas` stretched over `r`. A sprite without a file
  /// is drawn as placeholder art (see placeholder_art.h), never skipped.
  virtual void DrawSprite(std::string_view atlas, std::string_view name, const Rect& r,
                          const SpriteStyle& style) = 0;
  /// One line of text; `anchor` is the left, centre or right end of the
  /// line's vertical middle, by `style.align`.
  virtual void DrawText(std::string_view utf8, Vec2 anchor, const TextStyle& style) = 0;
  /// Width and height of one line of text in design pixels.
  virtual Vec2 MeasureText(std::string_view utf8, int fontSize) = 0;

  /// A layer over the whole design canvas that seldom changes (the pitch):
  /// `paint` draws it, and must cover the canvas with opaque colour. A
  /// backend may keep the picture under `key` and show it again while
  /// `version` and the output size stay the same, instead of calling
  /// `paint`. This one calls `paint` every time.
  virtual void DrawCachedLayer(std::string_view /*key*/, uint64_t /*version*/,
                               const std::function<void(Renderer&)>& paint) {
    paint(*this);
  }

  /// Limits drawing to `r` (design pixels) until ClearClip.
  virtual void SetClip(const Rect& r) = 0;
  virtual void ClearClip() = 0;

  /// Output size in pixels (the window or the offscreen surface).
  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;
  Viewport viewport() const { return Viewport::Fit(OutputWidth(), OutputHeight()); }
};

/// Fixed-width text metrics shared by the headless backend and the layout
/// code that must not depend on a font being present: each code point is
/// 0.55 of the font size wide, a line is 1.2 font sizes high.
Vec2 ApproximateTextSize(std::string_view utf8, int fontSize);
/// Number of code points in a UTF-8 text (malformed bytes count as one each).
int Utf8Length(std::string_view utf8);

}  // namespace cancha
