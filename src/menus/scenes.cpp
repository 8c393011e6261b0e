#include "menus/scenes.h"

#include "career/audio_manager.h"
#include "career/game_store.h"
#include "career/manager.h"
#include "career/notification_launcher.h"
#include "menus/fade_overlay.h"
#include "career/gui_header_logic.h"
#include "menus/gui_menu_logic.h"
#include "menus/header.h"
#include "menus/settings_panel.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/theme.h"
#include "platform/ui/widgets.h"

namespace cancha {
namespace {

// Above every screen's canvas: the loading panel, and the fade above it.
constexpr int kLoadingPanelOrder = 900;
constexpr int kFadeOrder = 1000;

ui::Label& MakeLabel(ui::Widget& parent, std::string name, Vec2 pos, int fontSize,
                      TextAlign align = TextAlign::Center) {
  auto& l = ui::AddLabel(parent, std::move(name), pos, {900, 40}, fontSize);
  l.align = align;
  // Left-aligned lines start at their position rather than centre on it.
  if (align == TextAlign::Left) l.pivot = {0.0f, 0.5f};
  return l;
}

}  // namespace

void BuildInitialScene(Engine& engine) {
  // A reloaded initial scene still makes its manager, store and music player:
  // they find the first ones alive and remove themselves. The panel and the
  // overlay of the first load are kept, so they are not made twice.
  engine.context().Part<GameStore>().Open();
  GameObject& audio = engine.CreateObject("AudioManager");
  audio.AddComponent<AudioManager>();
  if (!engine.FindIncludingInactive(NotificationLauncher::OBJECT_NAME)) {
    // Once per run: a reloaded initial scene does not schedule again.
    GameObject& reminders = engine.CreateObject(std::string(NotificationLauncher::OBJECT_NAME));
    reminders.AddComponent<NotificationLauncher>();
    engine.DontDestroyOnLoad(reminders);
  }

  if (!engine.FindIncludingInactive(kLoadingPanelName)) {
    // Shown from the first frame until start-up hides it; it takes every
    // press while a scene loads.
    GameObject& panel = engine.CreateObject(kLoadingPanelName);
    auto& loadingCanvas = panel.AddComponent<ui::UiCanvas>();
    loadingCanvas.sortOrder = kLoadingPanelOrder;
    auto& backdrop = loadingCanvas.root().Add<ui::Panel>("pnLoadingFondo");
    backdrop.size = ui::theme::kScreenSize;
    backdrop.color = ui::theme::kLoading;
    backdrop.inputEnabled = true;
    MakeLabel(backdrop, "lbLoading", {0, -280}, ui::theme::kFontButtonLarge).SetKey("cargando");
    engine.DontDestroyOnLoad(panel);

    GameObject& fadeObj = engine.CreateObject(FadeOverlay::kObjectName);
    auto& canvasFade = fadeObj.AddComponent<ui::UiCanvas>();
    canvasFade.sortOrder = kFadeOrder;
    auto& blackSprite = canvasFade.root().Add<ui::Panel>("spFadeNegro");
    blackSprite.size = ui::theme::kScreenSize;
    blackSprite.color = Color::Black();
    blackSprite.SetActive(false);
    fadeObj.AddComponent<FadeOverlay>().image = &blackSprite;
    engine.DontDestroyOnLoad(fadeObj);
    GameObject& remoto = engine.CreateObject(kRemoteManagerName);
    engine.DontDestroyOnLoad(remoto);
  }

  GameObject& manager = engine.CreateObject("Manager");
  manager.AddComponent<Manager>();
}

GUIMenuLogic& BuildMainMenuScene(Engine& engine) {
  GameObject& menuObj = engine.CreateObject(std::string(MenuPanels::GAME_OBJECT_NAME));
  GUIMenuLogic& menu = menuObj.AddComponent<GUIMenuLogic>();
  // The header goes into the menu's canvas, above its panels, so the two
  // share one press routing and one back key (the header's panels first).
  ui::UiCanvas& canvas = menu.canvas();
  auto& header = engine.CreateObject(std::string(HeaderWindows::GAME_OBJECT_NAME)).AddComponent<GUIHeaderLogic>();
  header.BuildInto(canvas.root(), canvas.ui());
  header.rewards = &menu.rewardsToCanvas;
  menu.header = &header;
  // A start-up notice still waiting opens once the header's window closes
  // (the menu's own window, when it shows one, is left alone).
  header.onMessageClosed = [&menu] {
    if (!menu.messageOpen()) menu.HideMessage();
  };
  AddSettingsPanel(engine, menu);
  return menu;
}

}  // namespace cancha
