// Texts fit their labels: a line too wide is drawn smaller, a wrapped text
// too tall for its box too, never below the smallest size; what fits keeps
// its size. Measured with the approximate metrics of the headless renderer
// (0.55 x font size a character, 1.2 x font size a line).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/headless_renderer.h"
#include "platform/ui/widgets.h"

namespace cancha::ui {
namespace {

struct FitRow {
  const char* name;
  std::string text;
  Vec2 box;
  int fontSize;
  bool wrap;
  bool shrink;
  int expectedSize;
  size_t expectedLines;
};

class LabelFit : public ::testing::TestWithParam<FitRow> {};

TEST_P(LabelFit, DrawsAtTheSizeThatFits) {
  const FitRow& row = GetParam();
  HeadlessRenderer r;
  Label l("l");
  l.fontSize = row.fontSize;
  l.wrap = row.wrap;
  l.shrinkToFit = row.shrink;
  l.minFontSize = 10;
  std::vector<std::string> lines;
  const int size = l.FittedFontSize(r, row.text, row.box, &lines);
  EXPECT_EQ(size, row.expectedSize);
  EXPECT_EQ(lines.size(), row.expectedLines);
  if (row.shrink && size > 10 && row.box.x > 0) {
    for (const std::string& line : lines) EXPECT_LE(r.MeasureText(line, size).x, row.box.x) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LabelFit,
    ::testing::Values(
        // 10 characters at 20: 110 wide, fits in 200.
        FitRow{"Fits", "Level 1/10", {200, 40}, 20, false, true, 20, 1},
        // 20 characters at 20 = 220 > 200: 18 gives 198.
        FitRow{"TooWideShrinks", "Subir nivel (Level+)", {200, 40}, 20, false, true, 18, 1},
        // Shrinking off: drawn as asked, spilling out.
        FitRow{"ShrinkOff", "Subir nivel (Level+)", {200, 40}, 20, false, false, 20, 1},
        // Never below the smallest size, however long.
        FitRow{"NeverBelowTheSmallest", std::string(200, 'x'), {100, 40}, 24, false, true, 10, 1},
        // Wrapped: two lines of 24 (28.8 each) do not fit 40 high; at 16
        // two lines are 38.4 high and each fits 200 wide.
        FitRow{"WrappedTooTallShrinks", "Your squad is full: sell a player first", {200, 40}, 24, true, true, 16, 2},
        // A box with no size is never shrunk.
        FitRow{"NoBox", "anything at all", {0, 0}, 22, false, true, 22, 1}),
    [](const ::testing::TestParamInfo<FitRow>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace cancha::ui
