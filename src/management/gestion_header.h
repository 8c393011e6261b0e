#pragma once
// GestionHeader: the header bar of the management scene as far as this
// screen needs it: the four totals (labels "lbPower", "lbCoins",
// "lbBotellasAzules", "lbBotellasRojas") and the message window through
// which the screen reports outcomes by localisation key. Its close button
// also clears the game manager's draw-or-defeat flag, which the screen's
// start sequence waits for before its bottle advice.
//
// It answers the game manager as the header does (HeaderWindows, on the
// object "GUIHeaderLogic"). The full header of the menus (shop, daily
// rewards, profile) is a separate screen; this one keeps scene 2 whole until
// that one is placed here.

#include <string>
#include <string_view>

#include "career/screen_hooks.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"

namespace cancha {

class GestionHeader : public Component, public HeaderWindows {
 public:
  /// Builds the bar and the (hidden) message window under `padre`.
  void Construir(ui::Widget& padre);

  void MostrarVentanaMensaje(std::string_view keyTexto) override;
  void ShowPanelCambiarNombre() override {}
  void UpdateGUI() override;
  void MostrarBotellasAzules(int total) override;
  void MostrarBotellasRojas(int total) override;

  /// The close button: closes the window and clears `esEmpateDerrota`.
  void CerrarConBoton();
  void HideMessageWindowPanel();
  bool ventanaAbierta() const;
  /// Key of the message shown last (also after it was closed).
  const std::string& ultimaClave() const { return ultimaClave_; }

  ui::Label* lbPower = nullptr;
  ui::Label* lbCoins = nullptr;
  ui::Label* lbBotellasAzules = nullptr;
  ui::Label* lbBotellasRojas = nullptr;
  ui::Widget* ventana = nullptr;
  ui::Label* lbMensaje = nullptr;

 private:
  std::string ultimaClave_;
};

}  // namespace cancha
