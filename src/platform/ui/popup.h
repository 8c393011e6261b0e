#pragma once
// Popups: the scale-in / scale-out behaviour of every menu window, and the
// message window that closes on a tap outside it.
//
// Popup (on a window widget): Open() scales it from 0 up to the scale it had
// the first time it opened; Close() scales it down to 0 and then raises the
// one close event shared by every popup. While an effect runs (`inAction`)
// further Open/Close calls are ignored, so a double tap cannot start a close
// in the middle of an open.
//
// NotificationWindow (on a popup window): opens its popup when it becomes
// active; a new press outside the window closes it. Because the close event
// is shared, every open notification window hides when any popup finishes
// closing.

#include <functional>

#include "platform/ui/tween.h"
#include "platform/ui/widget.h"

namespace cancha::ui {

class Popup : public Behaviour {
 public:
  float effectSpeed = 0.15f;  ///< seconds of each effect (unscaled time)
  bool inAction = false;      ///< an effect is running; Open/Close are ignored
  Vec2 initialScale{0, 0};    ///< taken from the widget on the first Open

  void Open();
  void Close();

  /// The shared close event: handlers run after any popup finishes closing.
  static int AddOnClosePopup(std::function<void()> fn);
  static void RemoveOnClosePopup(int id);
  static void RaiseOnClosePopup();
  static size_t OnClosePopupCount();
};

namespace TransformPopupExtension {
/// Scales `t` towards `target` over `duration` seconds of unscaled time, a
/// constant step per second; stops early if x or y reaches 0 or below, and
/// ends with the scale set exactly to `target`. `onDone` runs then.
TweenId Scale(Widget& t, Vec2 target, float duration, std::function<void()> onDone = {});
}  // namespace TransformPopupExtension

class NotificationWindow : public Behaviour {
 public:
  /// The widget to hide; the behaviour's own widget when unset.
  WidgetRef window;
  /// In the match every press closes the window, inside or not.
  bool inMatchScene = false;

  /// A tree torn down with its window open (scene change) must not leave a
  /// handler pointing at it in the shared close event.
  ~NotificationWindow() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(float scaledDt, float unscaledDt) override;
  /// Clears the popup's inAction and hides the window.
  void Disable();

 private:
  int handlerId_ = 0;
  bool ignorePress_ = false;
};

}  // namespace cancha::ui
