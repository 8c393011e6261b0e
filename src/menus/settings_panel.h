#pragma once
// SettingsPanel: the main menu's settings. Language (English or Spanish,
// over the device's), music and effects volume, full screen and reminders,
// each saved in the preferences the moment it changes and put into effect
// at once.
//
// Not for: anything of the saved career (these are the player's choices of
// this computer, kept with the other preferences).

#include <functional>

#include "platform/core/game_context.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace cancha {

/// The window's full-screen switch, registered by the app when there is a
/// window; without one the setting is only stored.
struct DisplayControl {
  std::function<void(bool fullScreen)> setFullScreen;
};

class SettingsPanel : public Component {
 public:
  static constexpr std::string_view OBJECT_NAME = "SettingsPanel";
  /// Above the menu's windows, below the header's.
  static constexpr int DEPTH = 45;

  /// Builds the button on the start panel `startPanel` and the (hidden) panel
  /// in the main menu's canvas.
  void BuildInto(ui::UiCanvas& canvas, ui::Widget& startPanel);
  void OpenPanel();
  void Close();
  bool IsOpen() const { return panel_ && panel_->activeSelf(); }

  void SetLanguage(std::string_view languageCode);
  /// `channel` 0 music, 1 effects; `step` +1 or -1 of ten.
  void ChangeVolume(int channel, int step);
  void ToggleFullscreen();
  void ToggleReminders();

  ui::Button* btSettings = nullptr;

  void Start() override;
  void OnDestroy() override;

 private:
  void Refresh();

  ui::Widget* panel_ = nullptr;
  ui::UiSystem* ui_ = nullptr;
  ui::Label* lbMusic_ = nullptr;
  ui::Label* lbEffects_ = nullptr;
  ui::Label* lbScreen_ = nullptr;
  ui::Label* lbReminders_ = nullptr;
  ui::Button* btEnglish_ = nullptr;
  ui::Button* btSpanish_ = nullptr;
  int backListener_ = 0;
 private:
  // The scene's one SettingsPanel, reached through the game context.
  ContextMember<SettingsPanel> member_{this};
};

class GUIMenuLogic;

/// Adds the settings to the main menu scene being built.
void AddSettingsPanel(Engine& engine, GUIMenuLogic& menu);

}  // namespace cancha
