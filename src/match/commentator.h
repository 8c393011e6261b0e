#pragma once
// Comentarista: the commentary line under a clip. It picks a comment key
// (a default one drawn when the clip gives none), localises it and fills
// its {0} with the player's or the team's name.
//
// Not for: when a line is shown (the queue) or which keys a clip has (the
// catalogue).

#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "platform/core/game_context.h"
#include "platform/core/object.h"

namespace cancha {

class JugadorCampo;

// ---------------------------------------------------------------------------
// Comentarista: the commentary line.
// ---------------------------------------------------------------------------

/// The record a player on the pitch shows (none for none).
const Jugador* PlayerData(const JugadorCampo* jc);

/// The commentator's choice without a label: a default key drawn uniformly
/// when `keyComentario` is none, then localised (see Comentarista).
std::optional<std::string> ChooseComment(const std::optional<std::string>& keyComentario,
                              const std::optional<std::string>& param,
                              const std::vector<std::string>& keysPorDefecto);
/// See Comentarista::LocalizeKey.
std::string LocalizeCommentKey(const std::string& keyComentario,
                           const std::optional<std::string>& param);

class Comentarista : public Component {
 public:
  /// Picks a default key when `keyComentario` is none (uniform draw on the
  /// engine's global source; none when the list is empty) and localises it.
  std::optional<std::string> EscogeComentario(const std::optional<std::string>& keyComentario,
                               const std::optional<std::string>& param,
                               const std::vector<std::string>& keysPorDefecto);
  /// The localised text of `key`, with `param` as its {0} when given; a key
  /// without a text comes back as it is (a ready text passes through). The
  /// parameter is only ever substituted, never read as a format.
  std::string LocalizeKey(const std::string& keyComentario,
                          const std::optional<std::string>& param) const;
  void SetComentario(std::string textoComentario);

  /// The label's text.
  const std::string& comentario() const { return comentario_; }
  /// Times the panel was (re)shown: the queue restarts its appearance.
  int timesShown() const { return timesShown_; }

  void Awake() override;
  void OnEnable() override { ++timesShown_; }

 private:
  std::string comentario_;
  int timesShown_ = 0;
  ContextMember<Comentarista> member_{this};
};

}  // namespace cancha
