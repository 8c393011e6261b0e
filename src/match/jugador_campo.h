#pragma once
// JugadorCampo: one of the 22 on the pitch.
//
// Binds a player's record (Jugador) to a scene object: his regions and
// kick-off spot for this half (asked from Campo), the movement primitives the
// movement machines call once per tick, the detection of opponents closing on
// the ball carrier (how a tackle situation arises), the frozen spell of a
// dribbled player, and the spending of energy. PorteroCampo is the keeper.
//
// Not for: deciding actions or contests (GameLogic and the match event
// machine do that). All positions are world units in the pitch plane.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "match/campo.h"
#include "match/game_logic.h"
#include "match/player_movement.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/vec2.h"

namespace cancha {

class JugadorCampo;
class TriggerCircle;

/// The nearest opponents of its owner, nearest first, at most CAPACIDAD.
/// Plain list operations plus `Add`, which keeps the order and the cap.
class ListaJugadoresCercanos {
 public:
  static constexpr int CAPACIDAD = 3;

  ListaJugadoresCercanos() = default;
  explicit ListaJugadoresCercanos(const JugadorCampo* owner) : owner_(owner) {}

  const JugadorCampo* owner() const { return owner_; }

  /// Ignores the owner; inserts before the first listed item farther from
  /// the owner (ties go after), then trims to CAPACIDAD. Duplicates are not
  /// refused: callers check Contains.
  void Add(JugadorCampo* item);

  int Count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  JugadorCampo* operator[](int i) const { return items_[static_cast<size_t>(i)]; }
  int IndexOf(const JugadorCampo* item) const;
  void Insert(int index, JugadorCampo* item);
  void RemoveAt(int index);
  bool Remove(const JugadorCampo* item);
  bool Contains(const JugadorCampo* item) const { return IndexOf(item) >= 0; }
  void Clear() { items_.clear(); }
  void CopyTo(JugadorCampo** array, int arrayIndex) const;
  std::vector<JugadorCampo*>::const_iterator begin() const { return items_.begin(); }
  std::vector<JugadorCampo*>::const_iterator end() const { return items_.end(); }
  const std::vector<JugadorCampo*>& items() const { return items_; }
  static constexpr bool IsReadOnly() { return false; }

 private:
  const JugadorCampo* owner_ = nullptr;
  std::vector<JugadorCampo*> items_;
};

/// Tint of a player's sprite (the screens draw it).
struct PlayerTint {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  bool operator==(const PlayerTint&) const = default;
};

class JugadorCampo : public Component {
 public:
  static constexpr float DISTANCIA_PARA_CONSIDERAR_CENTRO_REGION = 0.03f;
  static constexpr float WIDTH_HEIGHT_REGION_AUXILIAR = 0.35f;
  static constexpr float TIEMPO_CONGELACION_REGATE = 3.5f;
  static constexpr float DISTANCIA_PARA_CONSIDERAR_ENTRADA = 0.17f;
  /// Opponents this close join a tackle (1.4 x the tackle distance).
  static constexpr float JOIN_TACKLE_DISTANCE = 0.238f;
  static constexpr float VELOCIDAD_MOVIMIENTO = 0.009f;
  static constexpr float VALOR_MAXIMO_ATRIBUTOS = 999.0f;
  static constexpr float LIMITE_NO_ENTRADA_TUTORIAL = 0.08f;
  /// Scale of a player's object, and of the carrier's.
  static constexpr float PLAYER_SCALE = 0.65f;
  static constexpr float CARRIER_SCALE = 1.0f;
  /// Trigger radius of an outfield player, and of one who has carried the ball.
  static constexpr float SPHERE_RADIUS = 0.3f;
  static constexpr float CARRIER_SPHERE_RADIUS = 0.36f;
  static constexpr uint32_t PLAYER_LAYER = 8;
  static constexpr const char* TACKLE_CHECK_CALL = "ActualizarEntrada";

  JugadorCampo();
  ~JugadorCampo() override;

  /// The player's record, changed in place (energy). Never null: it points at
  /// a record of the component's own until GameLogic binds a loaded one.
  Jugador* datos;
  LadoCampo lado = LadoCampo::Izquierdo;
  Vec2 posicionInicial;
  PitchRect regionAtaque;
  PitchRect regionDefensa;
  Campo* campoRadar = nullptr;
  ListaJugadoresCercanos listaJugadoresCercanos;
  ListaJugadoresCercanos listaJugadoresQueEntran;
  bool corriendo = true;
  bool esperandoIndividualmente = false;
  float tiempoCongelacionRegate = 0.0f;
  StateIDPlayer estadoAnterior = StateIDPlayer::NullStateID;
  bool estaPersiguiendo = false;
  PitchRect regionAux;
  Vec2 desplazamiento;
  bool irAAtacar = false;

  /// What the screens draw for him: sprite name and tint.
  std::string sprite = "jugadorPlayer";
  PlayerTint spriteTint;

  /// The trigger sphere (outfield players only; none for keepers).
  TriggerCircle* sphere() const;

  // ---- derived values
  int idEquipo() const { return datos->idEquipo; }
  int numerocampo() const { return datos->numerocampo; }
  bool isKeeper() const { return datos->numerocampo == 1; }
  bool isUsers() const { return datos->idEquipo == ID_EQUIPO_JUGADOR; }
  /// The match's ball carrier is of this player's team.
  bool EstaEnEquipoAtacante() const;
  /// regionAtaque while his team attacks, otherwise regionDefensa.
  PitchRect regionActual() const;
  bool tieneElBalon() const;
  /// 0.009 + 0.009 x speed / 999 (0.009 .. 0.018 per step).
  float Speed() const;
  /// World position; inline, as the searches read it for every rival.
  Vec2 posicion() const { return gameObject().position(); }

  // ---- operations
  /// Stores `ladoCamp`, then takes the initial spot and both regions from the pitch.
  void ActualizaRegiones(LadoCampo ladoCamp);
  bool EstaEnRegion() const;
  void MoverHacia(Vec2 objetivo);
  /// MoverHacia the centre of regionActual().
  void MoverHaciaRegion();
  void MoverseEnRegion();
  void IrAPorteria();
  /// Chase or keep position while defending; always true.
  bool CortarAtacante(JugadorCampo* jugadorConBalon);
  void CortarHueco(Vec2 carrierPosition);
  Vec2 ClampEnUnaRegion(PitchRect region, Vec2 pos) const;
  void CancelarActualizarEntrada();
  void ActualizarEntrada();
  void CongelarsePorRegate();
  void DescongelarsePorRegate();
  bool tieneHabilidadesDelTipo(TiposAccion tipoAccion) const;
  /// Adds the power's cost to `cantidad`; above 0 energy, subtracts and
  /// floors at 0; at 0 nothing changes.
  void GastaEnergia(int cantidad, const std::optional<Habilidad>& habilidadEspecial = std::nullopt);

  /// The movement step: `d` clamped to the speed, then moved by twice that.
  void MovementStep(Vec2 d);
  /// `d` shortened to the speed when longer.
  Vec2 ClampToSpeed(Vec2 d) const;

  /// The team sprite: "jugadorPlayer" (user) or "jugadorPlayer2" (CPU).
  std::string TeamSprite() const { return isUsers() ? "jugadorPlayer" : "jugadorPlayer2"; }

  // ---- engine callbacks
  void Awake() override;
  void OnTriggerEnter(TriggerCircle& other) override;
  void OnTriggerStay(TriggerCircle& other) override;
  void OnTriggerExit(TriggerCircle& other) override;

  /// The match controller of his scene (kept once found); none without one.
  GameLogic* logic() const {
    if (logic_ && !logic_->isDestroyed()) return logic_;
    return FindLogic();
  }

 protected:
  GameLogic* FindLogic() const;  // the slow half of logic(): a fresh look-up
  Campo* FindPitch();

 private:
  JugadorCampo* PlayerOf(TriggerCircle& other) const;
  /// Adds a rival to the carrier's contact list.
  void ListRival(JugadorCampo* jc);
  Routine WaitToFade();
  Jugador ownRecord_;
  RoutineHandle freezeRoutine_;
  // Found once: the controller and the circle live as long as the player
  // (the scene owns all three), and these are asked for many times a tick.
  mutable GameLogic* logic_ = nullptr;
  mutable TriggerCircle* sphere_ = nullptr;
  // Where in his team's list stood who was nearer the carrier at this
  // player's last chase check: the guess the next check measures first.
  size_t nearerTeamMate_ = SIZE_MAX;
  // False while no ActualizarEntrada call can be pending (set on scheduling it).
  bool tacklePending_ = false;
};

}  // namespace cancha
