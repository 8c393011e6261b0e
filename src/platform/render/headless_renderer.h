#pragma once
// HeadlessRenderer: a Renderer that draws no pixels. It records every call,
// so tests can check what a screen drew (which sprite, which text, where),
// and measures text with the fixed-width approximation, so layouts come out
// the same on every machine, font or not.

#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace cancha {

struct DrawCall {
  enum class Kind { FillRect, OutlineRect, Line, Ellipse, Sprite, Text, SetClip, ClearClip };
  Kind kind;
  Rect rect;         ///< target rectangle (Line: a..b as x,y,w=bx,h=by)
  Color color;       ///< fill/text colour or sprite tint
  std::string atlas; ///< Sprite
  std::string name;  ///< Sprite name or Text content
  SpriteStyle sprite;
  TextStyle text;
};

class HeadlessRenderer final : public Renderer {
 public:
  explicit HeadlessRenderer(int outputW = kDesignWidth, int outputH = kDesignHeight)
      : w_(outputW), h_(outputH) {}

  void BeginFrame(Color clear) override;
  void EndFrame() override { ++framesEnded_; }
  void FillRect(const Rect& r, Color c) override;
  void OutlineRect(const Rect& r, Color c, float thickness) override;
  void Line(Vec2 a, Vec2 b, Color c, float thickness) override;
  void FillEllipse(const Rect& bounds, Color c) override;
  void DrawSprite(std::string_view atlas, std::string_view name, const Rect& r,
                  const SpriteStyle& style) override;
  void DrawText(std::string_view utf8, Vec2 anchor, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, int fontSize) override {
    return ApproximateTextSize(utf8, fontSize);
  }
  void SetClip(const Rect& r) override;
  void ClearClip() override;
  int OutputWidth() const override { return w_; }
  int OutputHeight() const override { return h_; }

  /// The calls of the current (or last) frame, in order.
  const std::vector<DrawCall>& calls() const { return calls_; }
  Color clearColor() const { return clear_; }
  int framesEnded() const { return framesEnded_; }
  /// The first Text call showing exactly `text`; nullptr when none.
  const DrawCall* FindText(std::string_view text) const;
  /// The first Sprite call of that name; nullptr when none.
  const DrawCall* FindSprite(std::string_view name) const;

 private:
  int w_, h_;
  Color clear_;
  int framesEnded_ = 0;
  std::vector<DrawCall> calls_;
};

}  // namespace cancha
