#pragma once
// Header: places the header bar on the menu scenes. On every load of the
// main menu (1) or team management (2) it finds the object "UI Root" and,
// when the screen is wide enough (aspect ratio at least 1.3), builds a copy
// of the header template under the first widget of that canvas.
//
// The templates are builder functions: the widget kit has no prefabs. The
// second template is kept for the screens that want it; this logic never
// places it.

#include <functional>
#include <string_view>

#include "platform/core/object.h"

namespace cancha {

namespace ui {
class Widget;
}

class Header : public Component {
 public:
  static constexpr std::string_view UI_ROOT = "UI Root";
  /// Narrower screens get no header.
  static constexpr float MIN_ASPECT = 1.3f;

  using HeaderTemplate = std::function<ui::Widget&(ui::Widget& parent)>;
  HeaderTemplate headerPrefab;
  HeaderTemplate headerPrefab2;
  /// The placed instance, or nullptr.
  ui::Widget* header = nullptr;
  /// Width over height of the screen (the main camera's aspect ratio).
  float screenAspect = 16.0f / 9.0f;

  void OnEnable() override;
  void OnDisable() override;
  /// The handler (public so that tests and the app can run it directly).
  void PlaceHeader(int scene);

 private:
  int subscription_ = 0;
};

}  // namespace cancha
