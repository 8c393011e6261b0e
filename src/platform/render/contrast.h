#pragma once
// Whether texts can be read against what is drawn behind them: the contrast
// ratio of two colours as the web's accessibility guidelines define it
// (relative luminance, 1:1 to 21:1), and a check of a whole recorded frame:
// for each text, the colour behind its middle is what the fills drawn before
// it leave there (each blended over the one below by its alpha), starting
// from the frame's clear colour. A tinted sprite counts as its tint; an
// untinted one, whose colours are its picture's, is passed over.

#include <string>
#include <vector>

#include "platform/render/headless_renderer.h"

namespace cancha {

/// (L1 + 0.05) / (L2 + 0.05) of the lighter over the darker; alpha ignored.
float ContrastRatio(Color a, Color b);

struct LowContrastText {
  std::string text;
  float ratio = 0.0f;
  Color text_colour;
  Color behind;
};

/// Texts of `calls` whose colour (blended over what is behind by its alpha)
/// stands less than `minRatio` from it. Nearly invisible texts (alpha below
/// 0.2, such as fading ones) are left out.
std::vector<LowContrastText> LowContrastTexts(const std::vector<DrawCall>& calls, Color clear,
                                              float minRatio = 3.0f);

}  // namespace cancha
