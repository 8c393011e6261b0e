/*
 * Plays a match with no window by stepping the engine and working the real in-match screen.
 * TextMatch::Play is the loop: after each step it looks up the match logic and the screen again,
 * prints what changed in score, commentary and reward cards, then presses one of the screen's own
 * buttons through its onClick, picked by a typed number or automatically. RunTextMatch builds the
 * engine, the random sources and the two scenes around that loop, and turns the result into an
 * exit code. The match scene has to be active when Play starts, because Play returns after the
 * first step that finds another scene active.
 */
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
#include "platform/core/game_context.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/widgets.h"

namespace cancha {

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMenuScene = 1;
constexpr int kMatchScene = 3;

constexpr std::array<const char*, 11> kUserNames = {"Santos", "Vidal", "Ortega", "Ramos", "Ibarra", "Luna",
                                                         "Cabrera", "Molina", "Paredes", "Rios", "Fuentes"};
constexpr std::array<const char*, 11> kRivalNames = {"Keller", "Brandt", "Novak", "Lindqvist", "Moreau", "Rossi",
                                                       "Kowalski", "Dumont", "Fischer", "Costa", "Varga"};

// Both elevens are drawn from one rng, so the order of the two calls is part of what a seed
// produces. Player 7 of team 2, for example, gets id 207, shirt 7, position MF and photo "cara003"
// (1 + 7 % 5).
std::vector<Jugador> GeneratedEleven(int idEquipo, const std::array<const char*, 11>& names, int base,
                                  RandomSource& rng) {
  std::vector<Jugador> v;
  for (int n = 1; n <= 11; ++n) {
    Jugador j;
    j.idjugador = idEquipo * 100 + n;
    j.numerocampo = n;
    j.nombre = names[static_cast<size_t>(n - 1)];
    // Shirt 1 is the goalkeeper, 2 to 5 defend, 6 to 9 play midfield and 10 and 11 attack, a
    // 4-4-2.
    j.posicion = n == 1 ? "GK" : n <= 5 ? "DEF" : n <= 9 ? "MF" : "FWD";
    j.idEquipo = idEquipo;
    // Each call draws a new number, so reordering the five assignments below changes the players a
    // given seed yields.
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
bool IsBackgroundButton(GameButtonFunction f) {
  using F = GameButtonFunction;
  return f == F::ShowPausa || f == F::SwitchControl || f == F::RestoreEnergy || f == F::Esperar ||
         f == F::PaseRapido || f == F::ChuteRapido;
}

// Walks depth first, a label before its children, so texts come out in tree order. An inactive
// widget ends the walk for its whole subtree, which keeps hidden texts out of the choices.
void CollectTexts(const ui::Widget& w, std::vector<std::string>& out) {
  if (!w.activeSelf()) return;
  if (auto* l = dynamic_cast<const ui::Label*>(&w)) {
    std::string t = l->text();
    if (!t.empty()) out.push_back(std::move(t));
  }
  for (const auto& c : w.children()) CollectTexts(*c, out);
}

// Tries the most specific wording first: the player behind a pass button, then the power behind a
// special button, then the visible texts. The widget name is the last resort, so a choice with no
// text still has something to print.
std::string ButtonText(const GUIGameButton& b, const GameLogic* gl) {
  if (b.function() == GameButtonFunction::SeleccionJugadorPase && gl) {
    for (const JugadorCampo* jc : gl->jugadoresEquipoJugador) {
      // Pass buttons carry the shirt number as their name, so the match is made on text. If no
      // player fits, the code falls through to the general wording.
      if (std::to_string(jc->numerocampo()) != b.name) continue;
      std::string t = "pass to #" + b.name + " " + jc->datos->nombre;
      if (jc == gl->jugadorPosesion()) t += " (ball carrier)";
      if (jc == gl->jugadorObjetivoPase) t += " (chosen)";
      return t;
    }
  }
  // A power button shows only its icon and cost on screen: name the power.
  if (const auto* special = b.GetBehaviour<BotonEspecial>(); special && special->habilidad) {
    const Habilidad& h = *special->habilidad;
    return "power " + h.keyNombre + " (+" + std::to_string(h.bonificacion) + "% " + ui::LookupText(h.atributo) +
           ", energy -" + std::to_string(h.energia) + ")";
  }
  std::vector<std::string> partes;
  CollectTexts(b, partes);
  std::string t;
  for (const std::string& p : partes) t += (t.empty() ? "" : " ") + p;
  return t.empty() ? b.name : t;
}

// Players and kits are single items and go by title alone; other rewards are prefixed with the
// quantity, as in "100 coins".
std::string CardText(const RewardCardContent& t) {
  std::string title = ui::LookupText(t.titleLocKey) + t.extraTitle;
  if (t.tipo == RewardType::jugador || t.tipo == RewardType::equipacion) return title;
  return std::to_string(t.shownQuantity) + " " + title;
}

// Compares addresses and never reads through b, which matters because the pending button may
// already have been destroyed with its panel.
bool ContainsButton(const std::vector<GUIGameButton*>& v, const GUIGameButton* b) {
  return std::find(v.begin(), v.end(), b) != v.end();
}

}  // namespace

std::string TextMatchResult::Scoreline() const {
  return home + " " + std::to_string(homeGoals) + " - " + std::to_string(awayGoals) + " " + away;
}

TextMatchResult TextMatch::Play(int matchSceneName) {
  TextMatchResult r;
  std::string lastComment;
  bool automatic = autoPlay;
  size_t cardsPrinted = 0;
  const double start = engine_.clock().unscaledTime;
  double nextQuestionAt = 0.0;
  // The button pressed last, while it is still on screen, and until when
  // the text mode waits for it to go.
  const GUIGameButton* pendiente = nullptr;
  double pendingUntil = 0.0;
  GameLogic* gl = nullptr;
  GUIIngameLogic* gui = nullptr;

  // Records the button before calling onClick, then gives it three seconds of unscaled time to
  // leave the screen.
  auto pressButtonFn = [&](GUIGameButton& b) {
    pendiente = &b;
    pendingUntil = engine_.clock().unscaledTime + 3.0;
    if (b.onClick) b.onClick(b);
  };
  auto switchToAuto = [&] {
    // The window's control switch; it refuses while a clip card is up, so
    // it is tried again on the next frames.
    if (gl && gui && gl->controlManual) gui->SwitchControl();
  };

  out_ << "Choices are numbered; Enter plays on; q quits.\n";
  if (automatic) out_ << "Automatic control: the match plays itself.\n";

  while (engine_.clock().unscaledTime - start < maxSecondsAllowed) {
    engine_.Step(dt);
    // Checked straight after the step, before any match object is used, since the step may have
    // left the scene. The score and names in r are those of the last frame that had them.
    if (engine_.activeSceneIndex() != matchSceneName) {
      out_ << "Final score: " << r.Scoreline() << "\n";
      return r;
    }
    // Looked up anew each frame, so no pointer from an earlier frame is used after a step.
    gl = engine_.context().FindPart<GameLogic>();
    gui = engine_.context().FindPart<GUIIngameLogic>();
    if (!gl || !gui) continue;
    if (automatic) switchToAuto();

    // What the header and the commentary show, as lines.
    // The names the scoreboard shows (the user's squad goes by his team name).
    r.home = gui->lbPlayerDisplayName && !gui->lbPlayerDisplayName->text().empty() ? gui->lbPlayerDisplayName->text()
                                                                                   : gl->equipoJugador.nombre;
    r.away = gl->equipoCPU.nombre;
    const std::string clock = GUIIngameHeaderLogic::FormatClock(gl->tiempoPartido);
    // r holds the last score printed and starts at 0-0, so only a change is announced. Goals for
    // both sides within one frame would share one line.
    if (gl->golesJugador != r.homeGoals || gl->golesCPU != r.awayGoals) {
      r.homeGoals = gl->golesJugador;
      r.awayGoals = gl->golesCPU;
      out_ << "[" << clock << "] GOAL! " << r.Scoreline() << "\n";
    }
    if (gl->aniManager && gl->aniManager->comentarista) {
      const std::string& c = gl->aniManager->comentarista->comentario();
      if (!c.empty() && c != lastComment) {
        lastComment = c;
        out_ << "[" << clock << "] " << c << "\n";
      }
    }
    // The index survives from frame to frame, so each card is printed once, including several
    // added in the same frame.
    for (; cardsPrinted < gui->cardsShown.size(); ++cardsPrinted) {
      r.rewardCards.push_back(CardText(gui->cardsShown[cardsPrinted]));
      out_ << "Reward card: " << r.rewardCards.back() << "\n";
    }
    // Kept in r because the match logic can no longer be asked once the scene has been left.
    if (gl->esFinPartido) r.finished = true;

    std::vector<GUIGameButton*> buttons = gui->PressableButtons();
    if (pendiente) {
      // A button pressed at 12.0 holds back new choices until it disappears or the clock reaches
      // 15.0; after that it may be offered again.
      if (ContainsButton(buttons, pendiente) && engine_.clock().unscaledTime < pendingUntil) continue;
      pendiente = nullptr;
    }
    // In open play the match's own action buttons come before pause and the rest.
    std::stable_sort(buttons.begin(), buttons.end(), [](GUIGameButton* a, GUIGameButton* b) {
      auto rankOf = [](GameButtonFunction f) {
        using F = GameButtonFunction;
        return (f == F::Esperar || f == F::PaseRapido || f == F::ChuteRapido) ? 0 : 1;
      };
      // The stable sort keeps the screen's own order among buttons of equal rank, so the numbering
      // does not shuffle between prompts.
      return rankOf(a->function()) < rankOf(b->function());
    });
    std::vector<GUIGameButton*> decisive;
    for (GUIGameButton* b : buttons) {
      if (!IsBackgroundButton(b->function())) decisive.push_back(b);
    }

    if (automatic) {
      if (decisive.empty()) continue;
      // Falls back to the first decisive button when none is bound to Enter.
      GUIGameButton* chosen = decisive.front();
      for (GUIGameButton* b : decisive) {
        if (b->tecla == "Enter") {
          chosen = b;
          break;
        }
      }
      out_ << "[" << clock << "] > " << ButtonText(*chosen, gl) << "\n";
      pressButtonFn(*chosen);
      continue;
    }

    const bool inPlay = decisive.empty() && gl->jugadorPosesion() && gl->jugadorPosesion()->isUsers() &&
                         !gl->IsEsperando();
    // A decisive button is asked about at once. Open play is asked about only while the user's
    // side has the ball, the match is not waiting and the interval has run out.
    if (decisive.empty() && !(inPlay && engine_.clock().time >= nextQuestionAt)) continue;

    std::ostringstream p;
    p << "\n--- " << clock << "  " << r.Scoreline() << " ---\n";
    if (gui->cartaJugador && gui->cartaJugador->activeInHierarchy()) {
      p << "Card: " << gui->lbNombreJugador->text() << ", " << gui->lbPosJugador->text() << ", rating "
        << gui->lbValorJugador->text() << ", energy " << gui->lbEnergiaJugador->text() << "\n";
    }
    // The typed number indexes this same list, so printing and choosing must both use it.
    const std::vector<GUIGameButton*>& options = decisive.empty() ? buttons : decisive;
    for (size_t i = 0; i < options.size(); ++i) p << "  " << (i + 1) << ") " << ButtonText(*options[i], gl) << "\n";
    if (decisive.empty()) p << "  Enter) play on\n";
    p << "> ";
    // Flushed because getline blocks next and the prompt has to be visible by then.
    out_ << p.str() << std::flush;

    std::string line;
    // End of input turns automatic control on for the rest of this call; the autoPlay member is
    // left unchanged.
    if (!std::getline(in_, line)) {
      out_ << "\n(no more input: automatic control)\n";
      automatic = true;
      switchToAuto();
      continue;
    }
    // Takes out whitespace anywhere in the line, so "1 2" reads as 12. The unsigned char parameter
    // keeps isspace defined for bytes above 127.
    line.erase(std::remove_if(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); }),
                line.end());
    if (line == "q" || line == "Q") {
      r.quit = true;
      out_ << "Final score: " << r.Scoreline() << "\n";
      return r;
    }
    // Set after any answer, even an invalid one: with the default of 4 seconds, an answer at 10
    // allows the next open-play question at 14.
    nextQuestionAt = engine_.clock().time + secondsBetweenQuestions;
    if (line.empty()) {
      // Enter presses what the window's Enter (or, on the pause panel, Escape) would.
      for (GUIGameButton* b : decisive) {
        // In open play the decisive list is empty, so an empty line presses nothing and the match
        // simply runs on.
        if (b->tecla == "Enter" || b->tecla == "Esc") {
          pressButtonFn(*b);
          break;
        }
      }
      continue;
    }
    size_t k = 0;
    // stoul throws on text without a leading number; k then stays 0, which the range check below
    // rejects.
    try {
      k = static_cast<size_t>(std::stoul(line));
    } catch (...) {
      k = 0;
    }
    if (k >= 1 && k <= options.size()) {
      pressButtonFn(*options[k - 1]);
    } else {
      out_ << "(choose 1 to " << options.size() << ", Enter, or q)\n";
    }
  }
  out_ << "Stopped: the match did not end. Score: " << r.Scoreline() << "\n";
  return r;
}

int RunTextMatch(std::istream& in, std::ostream& out, const TextOptions& o) {
  if (Engine::CurrentOrNull()) {
    out << "cancha: the text match needs an engine of its own\n";
    return 1;
  }
  // Preferences in memory: a scripted or automatic run leaves the player's
  // saved control mode alone.
  PlayerPrefs memoryPrefs{std::filesystem::path{}};
  memoryPrefs.SetInt(pref::kAutomatic, o.autoPlay ? 1 : 0);
  // Declared after the preferences and so destroyed before them, which keeps the pointer handed to
  // its context valid for the engine's whole life.
  Engine engine;
  engine.context().Use(&memoryPrefs);
  engine.context().SeedRun(o.seed);
  RandomSource shared(SeedFor(o.seed, SeedStream::Shared));
  // Squads have a stream of their own, so generating them does not advance the shared one used in
  // play.
  RandomSource squads(SeedFor(o.seed, SeedStream::DemoSquads));

  // An empty scene that gives the finished match somewhere to go; its index is what the exit code
  // tests for.
  engine.RegisterScene(kMenuScene, "MainMenu", [](Engine&) {});
  engine.RegisterScene(kMatchScene, "Partido", [&](Engine& e) {
    MatchSceneObjects esc = BuildMatchScene(e, [&](GameLogic& gl) {
      ConfigPartido& c = gl.config;
      if (o.configure) {
        o.configure(c);
      } else {
        Equipo userTeam;
        userTeam.idEquipo = ID_EQUIPO_JUGADOR;
        userTeam.nombre = o.teamName;
        userTeam.camiseta = "color002";
        userTeam.escudo = "Escudo001";
        Equipo rival;
        rival.idEquipo = 2;
        rival.nombre = o.nombreRival;
        rival.camiseta = "color001";
        rival.escudo = "Escudo012";
        rival.dificultad = "dificultadmedia";
        rival.poder = 150;
        rival.cantidadPremio = 100;
        rival.premio = "0";
        c.equipoJugador = userTeam;
        c.equipoCPU = rival;
        c.idEquipoCPU = rival.idEquipo;
        c.userStarters = GeneratedEleven(ID_EQUIPO_JUGADOR, kUserNames, 420, squads);
        c.cpuStarters = GeneratedEleven(rival.idEquipo, kRivalNames, 400, squads);
        c.userTeamName = o.teamName;
      }
      // A configure callback may bring its own random source; the shared one only fills the gap.
      if (!c.random) c.random = &shared;
    });
    if (esc.campo && !esc.campo->random) esc.campo->random = &shared;
    BuildMatchScreens(e);
  });
  engine.LoadScene(kMatchScene);
  engine.Step(kDt);

  out << "Cancha demonstration match: two generated squads.\n";
  TextMatch match(engine, in, out);
  match.autoPlay = o.autoPlay;
  match.secondsBetweenQuestions = o.secondsBetweenQuestions;
  match.maxSecondsAllowed = o.maxSecondsAllowed;
  match.dt = kDt;
  const TextMatchResult r = match.Play(kMatchScene);
  if (r.quit) return 0;
  // Success needs both the final whistle and the return to the menu, so a match halted by the time
  // guard after the whistle still gives 1.
  return r.finished && engine.activeSceneIndex() == kMenuScene ? 0 : 1;
}

}  // namespace cancha
