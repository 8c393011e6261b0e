#include "match_screens/text_mode.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "career/pref_keys.h"
#include "match/animation_manager.h"
#include "match/campo.h"
#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "match/match_scene.h"
#include "match_screens/gui_ingame_logic.h"
#include "match_screens/match_screens.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"

namespace cancha {

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kEscenaMenu = 1;
constexpr int kEscenaPartido = 3;

constexpr std::array<const char*, 11> kNombresUsuario = {"Santos", "Vidal", "Ortega", "Ramos", "Ibarra", "Luna",
                                                         "Cabrera", "Molina", "Paredes", "Rios", "Fuentes"};
constexpr std::array<const char*, 11> kNombresRival = {"Keller", "Brandt", "Novak", "Lindqvist", "Moreau", "Rossi",
                                                       "Kowalski", "Dumont", "Fischer", "Costa", "Varga"};

std::vector<Jugador> OnceGenerado(int idEquipo, const std::array<const char*, 11>& nombres, int base,
                                  RandomSource& rng) {
  std::vector<Jugador> v;
  for (int n = 1; n <= 11; ++n) {
    Jugador j;
    j.idjugador = idEquipo * 100 + n;
    j.numerocampo = n;
    j.nombre = nombres[static_cast<size_t>(n - 1)];
    j.posicion = n == 1 ? "GK" : n <= 5 ? "DEF" : n <= 9 ? "MF" : "FWD";
    j.idEquipo = idEquipo;
    auto attr = [&] { return base + rng.Range(-60, 61); };
    j.valorvelocidad = attr();
    j.valordefensa = attr();
    j.valorpase = attr();
    j.valorregate = attr();
    j.valordisparo = attr();
    j.valorglobal = (j.valorvelocidad + j.valordefensa + j.valorpase + j.valorregate + j.valordisparo) / 5;
    j.valorenergiaactual = 100;
    j.valorenergiamaxima = 100;
    j.valorEsTitular = "titular";
    j.valorfoto = "cara00" + std::to_string(1 + (n % 5));
    v.push_back(std::move(j));
  }
  return v;
}

/// Buttons that play goes on around: the text mode offers them in open play
/// but never stops the match for them.
bool EsBotonDeFondo(GameButtonFunction f) {
  using F = GameButtonFunction;
  return f == F::ShowPausa || f == F::SwitchControl || f == F::RestoreEnergy || f == F::Esperar ||
         f == F::PaseRapido || f == F::ChuteRapido;
}

void Textos(const ui::Widget& w, std::vector<std::string>& out) {
  if (!w.activeSelf()) return;
  if (auto* l = dynamic_cast<const ui::Label*>(&w)) {
    std::string t = l->text();
    if (!t.empty()) out.push_back(std::move(t));
  }
  for (const auto& c : w.children()) Textos(*c, out);
}

std::string TextoBoton(const GUIGameButton& b, const GameLogic* gl) {
  if (b.function() == GameButtonFunction::SeleccionJugadorPase && gl) {
    for (const JugadorCampo* jc : gl->jugadoresEquipoJugador) {
      if (std::to_string(jc->numerocampo()) != b.name) continue;
      std::string t = "pass to #" + b.name + " " + jc->datos->nombre;
      if (jc == gl->jugadorPosesion()) t += " (ball carrier)";
      if (jc == gl->jugadorObjetivoPase) t += " (chosen)";
      return t;
    }
  }
  std::vector<std::string> partes;
  Textos(b, partes);
  std::string t;
  for (const std::string& p : partes) t += (t.empty() ? "" : " ") + p;
  return t.empty() ? b.name : t;
}

struct Marcador {
  std::string local, visitante;
  int golesLocal = 0, golesVisitante = 0;
  int minuto = 0;
};

std::string Resumen(const Marcador& m) {
  return m.local + " " + std::to_string(m.golesLocal) + " - " + std::to_string(m.golesVisitante) + " " +
         m.visitante;
}

}  // namespace

int RunTextMatch(std::istream& in, std::ostream& out, const TextOptions& o) {
  if (Engine::CurrentOrNull()) {
    out << "cancha: the text match needs an engine of its own\n";
    return 1;
  }
  // Preferences in memory: a scripted or automatic run leaves the player's
  // saved control mode alone.
  PlayerPrefs prefsMemoria{std::filesystem::path{}};
  PlayerPrefs* prefsAnteriores = SetPrefs(&prefsMemoria);
  struct Restaurar {
    PlayerPrefs* p;
    ~Restaurar() { SetPrefs(p); }
  } restaurar{prefsAnteriores};
  prefsMemoria.SetInt(pref::AUTO, o.autoPlay ? 1 : 0);

  GlobalRandom().Seed(o.seed);
  RandomSource compartido(o.seed ^ 0x9e3779b97f4a7c15ULL);
  RandomSource equipos(o.seed + 17);

  Engine engine;
  engine.RegisterScene(kEscenaMenu, "MainMenu", [](Engine&) {});
  engine.RegisterScene(kEscenaPartido, "Partido", [&](Engine& e) {
    EscenaPartido esc = BuildMatchScene(e, [&](GameLogic& gl) {
      ConfigPartido& c = gl.config;
      if (o.configurar) {
        o.configurar(c);
      } else {
        Equipo usuario;
        usuario.idEquipo = ID_EQUIPO_JUGADOR;
        usuario.nombre = o.nombreEquipo;
        usuario.camiseta = "color002";
        usuario.escudo = "Escudo001";
        Equipo rival;
        rival.idEquipo = 2;
        rival.nombre = o.nombreRival;
        rival.camiseta = "color001";
        rival.escudo = "Escudo012";
        rival.dificultad = "dificultadmedia";
        rival.poder = 150;
        rival.cantidadPremio = 100;
        rival.premio = "0";
        c.equipoJugador = usuario;
        c.equipoCPU = rival;
        c.idEquipoCPU = rival.idEquipo;
        c.titularesJugador = OnceGenerado(ID_EQUIPO_JUGADOR, kNombresUsuario, 420, equipos);
        c.titularesCPU = OnceGenerado(rival.idEquipo, kNombresRival, 400, equipos);
        c.nombreEquipoUsuario = o.nombreEquipo;
      }
      if (!c.random) c.random = &compartido;
    });
    if (esc.campo && !esc.campo->random) esc.campo->random = &compartido;
    BuildMatchScreens(e);
  });
  engine.LoadScene(kEscenaPartido);
  engine.Step(kDt);

  Marcador marcador;
  std::string ultimoComentario;
  bool automatico = o.autoPlay;
  bool partidoTerminado = false;
  double proximaPregunta = 0.0;
  double proximaPulsacion = 0.0;
  double noPreguntarHasta = 0.0;
  out << "Cancha text match. Choices are numbered; Enter plays on; q quits.\n";
  if (automatico) out << "Automatic control: the match plays itself.\n";

  while (engine.clock().unscaledTime < o.maxSegundos) {
    engine.Step(kDt);
    if (engine.activeSceneIndex() == kEscenaMenu) {
      out << "Final score: " << Resumen(marcador) << "\n";
      return partidoTerminado ? 0 : 1;
    }
    GameLogic* gl = engine.FindObjectOfType<GameLogic>();
    GUIIngameLogic* gui = engine.FindObjectOfType<GUIIngameLogic>();
    if (!gl || !gui) continue;

    // What the header and the commentary show, as lines.
    marcador.local = gl->equipoJugador.nombre.empty() ? o.nombreEquipo : gl->equipoJugador.nombre;
    marcador.visitante = gl->equipoCPU.nombre.empty() ? o.nombreRival : gl->equipoCPU.nombre;
    marcador.minuto = gl->tiempoPartido;
    const std::string reloj = GUIIngameHeaderLogic::FormatoReloj(gl->tiempoPartido);
    if (gl->golesJugador != marcador.golesLocal || gl->golesCPU != marcador.golesVisitante) {
      marcador.golesLocal = gl->golesJugador;
      marcador.golesVisitante = gl->golesCPU;
      out << "[" << reloj << "] GOAL! " << Resumen(marcador) << "\n";
    }
    if (gl->aniManager && gl->aniManager->comentarista) {
      const std::string& c = gl->aniManager->comentarista->comentario();
      if (!c.empty() && c != ultimoComentario) {
        ultimoComentario = c;
        out << "[" << reloj << "] " << c << "\n";
      }
    }
    if (gl->esFinPartido) partidoTerminado = true;

    std::vector<GUIGameButton*> botones = gui->BotonesPulsables();
    // In open play the match's own action buttons come before pause and the rest.
    std::stable_sort(botones.begin(), botones.end(), [](GUIGameButton* a, GUIGameButton* b) {
      auto rango = [](GameButtonFunction f) {
        using F = GameButtonFunction;
        return (f == F::Esperar || f == F::PaseRapido || f == F::ChuteRapido) ? 0 : 1;
      };
      return rango(a->function()) < rango(b->function());
    });
    std::vector<GUIGameButton*> decisivos;
    for (GUIGameButton* b : botones) {
      if (!EsBotonDeFondo(b->function())) decisivos.push_back(b);
    }

    if (automatico) {
      if (decisivos.empty() || engine.clock().unscaledTime < proximaPulsacion) continue;
      GUIGameButton* elegido = decisivos.front();
      for (GUIGameButton* b : decisivos) {
        if (b->tecla == "Enter") {
          elegido = b;
          break;
        }
      }
      out << "[" << reloj << "] > " << TextoBoton(*elegido, gl) << "\n";
      proximaPulsacion = engine.clock().unscaledTime + 1.0;
      if (elegido->onClick) elegido->onClick(*elegido);
      continue;
    }

    // A press takes a few of the event machine's cycles to show: let it.
    if (engine.clock().unscaledTime < noPreguntarHasta) continue;
    const bool enJuego = decisivos.empty() && gl->jugadorPosesion() && gl->jugadorPosesion()->esDelUsuario() &&
                         !gl->IsEsperando();
    if (decisivos.empty() && !(enJuego && engine.clock().time >= proximaPregunta)) continue;

    std::ostringstream p;
    p << "\n--- " << reloj << "  " << Resumen(marcador) << " ---\n";
    if (gui->cartaJugador && gui->cartaJugador->activeInHierarchy()) {
      p << "Card: " << gui->lbNombreJugador->text() << " (" << gui->lbPosJugador->text() << ") "
        << gui->lbValorJugador->text() << "  energy " << gui->lbEnergiaJugador->text() << "\n";
    }
    const std::vector<GUIGameButton*>& lista = decisivos.empty() ? botones : decisivos;
    for (size_t i = 0; i < lista.size(); ++i) p << "  " << (i + 1) << ") " << TextoBoton(*lista[i], gl) << "\n";
    if (decisivos.empty()) p << "  Enter) play on\n";
    p << "> ";
    out << p.str() << std::flush;

    std::string linea;
    if (!std::getline(in, linea)) {
      out << "\n(no more input: automatic control)\n";
      automatico = true;
      if (gl->controlManual) {
        gl->controlManual = false;
        gui->DesactivarBotonesManuales();
      }
      continue;
    }
    linea.erase(std::remove_if(linea.begin(), linea.end(), [](unsigned char c) { return std::isspace(c); }),
                linea.end());
    if (linea == "q" || linea == "Q") {
      out << "Final score: " << Resumen(marcador) << "\n";
      return 0;
    }
    if (linea.empty()) {
      // Enter presses what the window's Enter (or, on the pause panel, Escape) would.
      GUIGameButton* principal = nullptr;
      for (GUIGameButton* b : decisivos) {
        if (!principal && (b->tecla == "Enter" || b->tecla == "Esc")) principal = b;
      }
      if (principal && principal->onClick) principal->onClick(*principal);
      proximaPregunta = engine.clock().time + o.segundosEntrePreguntas;
      noPreguntarHasta = engine.clock().unscaledTime + 0.4;
      continue;
    }
    size_t k = 0;
    try {
      k = static_cast<size_t>(std::stoul(linea));
    } catch (...) {
      k = 0;
    }
    if (k >= 1 && k <= lista.size()) {
      GUIGameButton* b = lista[k - 1];
      if (b->onClick) b->onClick(*b);
      proximaPregunta = engine.clock().time + o.segundosEntrePreguntas;
      noPreguntarHasta = engine.clock().unscaledTime + 0.4;
    } else {
      out << "(choose 1 to " << lista.size() << ", Enter, or q)\n";
    }
  }
  out << "Stopped: the match did not end. Score: " << Resumen(marcador) << "\n";
  return 1;
}

}  // namespace cancha
