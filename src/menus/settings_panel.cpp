/*
 * Builds the settings window of the main menu and carries its button presses to the stored
 * preferences. BuildInto makes the widgets and hides them, OpenPanel fills and shows them, Close
 * hides them again. A press stores the new value, has it applied and then calls Refresh, which
 * reads the settings back and rewrites labels and colours, so the panel keeps no copy of a
 * setting. BuildInto has to run before Start, which registers the back listener only when ui_ is
 * set.
 */
#include "menus/settings_panel.h"

#include <algorithm>
#include <string>

#include "career/notification_launcher.h"
#include "career/pref_keys.h"
#include "career/settings.h"
#include "menus/menu_parts.h"
#include "platform/core/game_context.h"
#include "platform/i18n/localization.h"
#include "platform/ui/ui_canvas.h"

namespace cancha {
namespace {

using namespace menu_parts;

/// The language in use.
constexpr Color kChosen = ui::theme::kButton;

// With an empty `key` the button gets no label, and the caller adds its own: a fixed text, or one
// that Refresh() rewrites.
ui::Button& AddButton(ui::Widget& parent, std::string name, Vec2 pos, Vec2 size, Color color, std::string key,
                  std::function<void()> onPress) {
  auto& b = parent.Add<ui::Button>(std::move(name));
  b.localPosition = pos;
  b.size = size;
  b.color = color;
  // Takes the name from the button, since `name` was moved into it above: "btAjustes" gives the
  // label "btAjustes_lb".
  if (!key.empty()) MakeLabel(b, b.name + "_lb", {0, 0}, ui::theme::kFontName, size).SetKey(std::move(key));
  b.onClick = [f = std::move(onPress)](ui::Button&) { f(); };
  return b;
}

}  // namespace

void SettingsPanel::BuildInto(ui::UiCanvas& canvas, ui::Widget& startPanel) {
  ui_ = &canvas.ui();
  ui::Widget& root = canvas.root();
  btSettings = &AddButton(startPanel, "btAjustes", {545, 270}, {170, 50}, ui::theme::kButtonBack, "ajustes", [this] { OpenPanel(); });
  auto& panel = root.Add<ui::Widget>("pnAjustes");
  panel_ = &panel;
  auto& blocker = panel.Add<ui::ModalBlocker>("bloqueoAjustes");
  blocker.size = ui::theme::kScreenSize;
  blocker.color = ui::theme::kShade;
  auto& box = MakePanel(panel, "cajaAjustes", {0, -10}, {760, 520}, ui::theme::kBackground, true);
  MakeLabel(box, "lbTituloAjustes", {0, 215}, ui::theme::kFontWindowTitle).SetKey("ajustes");

  // Captions share a left edge: with the pivot on the label's left side, x = -340 is where the
  // text begins, and its 300 units end at -40. This position replaces the one handed to MakeLabel.
  auto row = [&](const char* name, const char* key, float y) {
    auto& l = MakeLabel(box, name, {-200, y}, ui::theme::kFontName, {300, 40});
    l.align = TextAlign::Left;
    l.pivot = {0.0f, 0.5f};
    l.localPosition = {-340, y};
    l.SetKey(key);
  };
  row("lbAjusteIdioma", "ajustes_idioma", 130);
  // The string passed here is what gets stored and what Refresh() compares with the current
  // language, so the spellings must stay equal. The button's own text is fixed, not a key, and
  // reads the same in either language.
  btEnglish_ = &AddButton(box, "btIdiomaEnglish", {90, 130}, {170, 48}, ui::theme::kButtonBack, "", [this] { SetLanguage("English"); });
  MakeLabel(*btEnglish_, "lbEnglish", {0, 0}, ui::theme::kFontText, {170, 48}).SetText("English");
  btSpanish_ = &AddButton(box, "btIdiomaSpanish", {270, 130}, {170, 48}, ui::theme::kButtonBack, "", [this] { SetLanguage("Spanish"); });
  MakeLabel(*btSpanish_, "lbSpanish", {0, 0}, ui::theme::kFontText, {170, 48}).SetText("Español");

  row("lbAjusteMusica", "ajustes_musica", 60);
  auto& musicDown = AddButton(box, "btMusicaMenos", {90, 60}, {60, 48}, ui::theme::kButtonBack, "", [this] { ChangeVolume(0, -1); });
  MakeLabel(musicDown, "lbMenos", {0, 0}, ui::theme::kFontButton, {60, 48}).SetText("-");
  // Left without text here; Refresh() writes the volume before the panel is shown.
  lbMusic_ = &MakeLabel(box, "lbMusica", {180, 60}, ui::theme::kFontName, {100, 40});
  auto& musicUp = AddButton(box, "btMusicaMas", {270, 60}, {60, 48}, ui::theme::kButtonBack, "", [this] { ChangeVolume(0, 1); });
  MakeLabel(musicUp, "lbMas", {0, 0}, ui::theme::kFontButton, {60, 48}).SetText("+");

  row("lbAjusteEfectos", "ajustes_efectos", -10);
  auto& effectsDown = AddButton(box, "btEfectosMenos", {90, -10}, {60, 48}, ui::theme::kButtonBack, "", [this] { ChangeVolume(1, -1); });
  MakeLabel(effectsDown, "lbMenos", {0, 0}, ui::theme::kFontButton, {60, 48}).SetText("-");
  lbEffects_ = &MakeLabel(box, "lbEfectos", {180, -10}, ui::theme::kFontName, {100, 40});
  auto& effectsUp = AddButton(box, "btEfectosMas", {270, -10}, {60, 48}, ui::theme::kButtonBack, "", [this] { ChangeVolume(1, 1); });
  MakeLabel(effectsUp, "lbMas", {0, 0}, ui::theme::kFontButton, {60, 48}).SetText("+");

  row("lbAjustePantalla", "ajustes_pantalla_completa", -80);
  auto& fullScreenButton = AddButton(box, "btPantallaCompleta", {180, -80}, {240, 48}, ui::theme::kButtonBack, "", [this] { ToggleFullscreen(); });
  lbScreen_ = &MakeLabel(fullScreenButton, "lbPantallaCompleta", {0, 0}, ui::theme::kFontText, {240, 48});

  row("lbAjusteRecordatorios", "ajustes_recordatorios", -150);
  auto& remindersButton = AddButton(box, "btRecordatorios", {180, -150}, {240, 48}, ui::theme::kButtonBack, "", [this] { ToggleReminders(); });
  lbReminders_ = &MakeLabel(remindersButton, "lbRecordatorios", {0, 0}, ui::theme::kFontText, {240, 48});

  AddButton(box, "btCerrarAjustes", {0, -220}, {220, 56}, ui::theme::kAction, "cerrar", [this] { Close(); });
  // Comes last, when all the widgets of the panel are in the tree.
  SetTreeDepth(panel, DEPTH);
  panel.SetActive(false);
}

// Without BuildInto() there is no ui_ and nothing to close, so no listener is added. The listener
// returns true only when it has closed the panel.
void SettingsPanel::Start() {
  if (ui_) {
    backListener_ = ui_->AddBackListener([this] {
      if (!IsOpen()) return false;
      Close();
      return true;
    });
  }
}

// The listener holds `this`, so it must not outlive the component. An id of 0 stands for no
// listener.
void SettingsPanel::OnDestroy() {
  if (ui_ && backListener_) ui_->RemoveBackListener(backListener_);
  backListener_ = 0;
}

// Refreshes before showing, so the panel opens with the values in force now, not those of the last
// time.
void SettingsPanel::OpenPanel() {
  if (!panel_) return;
  Refresh();
  panel_->SetActive(true);
}

void SettingsPanel::Close() {
  if (panel_) panel_->SetActive(false);
}

// The null checks cover a panel that was never built.
void SettingsPanel::Refresh() {
  const std::string languageCode = Game().loc().language();
  if (btEnglish_) btEnglish_->color = languageCode == "English" ? kChosen : ui::theme::kButtonBack;
  if (btSpanish_) btSpanish_->color = languageCode == "Spanish" ? kChosen : ui::theme::kButtonBack;
  // The 10 is written out here and for the effects, while ChangeVolume() clamps to
  // settings::kMaxVolume; the two have to agree.
  if (lbMusic_) lbMusic_->SetText(std::to_string(settings::MusicVolume()) + " / 10");
  if (lbEffects_) lbEffects_->SetText(std::to_string(settings::EffectsVolume()) + " / 10");
  if (lbScreen_) lbScreen_->SetKey(settings::FullScreen() ? "ajustes_si" : "ajustes_no");
  // The default of true must match the one in ToggleReminders(): with nothing stored this shows
  // "ajustes_si", and the first press stores false.
  if (lbReminders_) lbReminders_->SetKey(Game().prefs().GetBool(pref::kReminders, true) ? "ajustes_si" : "ajustes_no");
}

// Stores first, because Apply() is handed the system's language and not the player's choice.
void SettingsPanel::SetLanguage(std::string_view languageCode) {
  Game().prefs().SetString(settings::kLanguage, std::string(languageCode));
  settings::Apply(SystemLanguageName());
  Refresh();
}

// A `channel` other than 0 means effects. The clamp makes a press at either end harmless: 0 with
// step -1 gives -1 and is stored as 0.
void SettingsPanel::ChangeVolume(int channel, int step) {
  const std::string_view key = channel == 0 ? settings::kMusicVolume : settings::kEffectsVolume;
  const int current = channel == 0 ? settings::MusicVolume() : settings::EffectsVolume();
  Game().prefs().SetInt(key, std::clamp(current + step, 0, settings::kMaxVolume));
  settings::Apply(SystemLanguageName());
  Refresh();
}

void SettingsPanel::ToggleFullscreen() {
  const bool on = !settings::FullScreen();
  Game().prefs().SetBool(settings::kFullScreen, on);
  // Both checks are needed: there may be no DisplayControl, and calling an empty std::function
  // throws. The choice is already stored by then.
  if (DisplayControl* d = engine().context().FindPart<DisplayControl>(); d && d->setFullScreen) d->setFullScreen(on);
  Refresh();
}

void SettingsPanel::ToggleReminders() {
  Game().prefs().SetBool(pref::kReminders, !Game().prefs().GetBool(pref::kReminders, true));
  // Turned off, the pending ones go at once; turned on, they are scheduled again.
  if (GameObject* o = engine().FindIncludingInactive(std::string(NotificationLauncher::OBJECT_NAME))) {
    // Schedule() takes no argument, so the new preference has to be stored before this call.
    // Without a launcher only the preference changes.
    if (auto* l = o->GetComponent<NotificationLauncher>()) l->Schedule();
  }
  Refresh();
}

// Without a start panel the component still exists but has no widgets; OpenPanel() and Close()
// then do nothing.
void AddSettingsPanel(Engine& engine, GUIMenuLogic& menu) {
  auto& p = engine.CreateObject(std::string(SettingsPanel::OBJECT_NAME)).AddComponent<SettingsPanel>();
  if (menu.pnStart) p.BuildInto(menu.canvas(), *menu.pnStart);
}

}  // namespace cancha
