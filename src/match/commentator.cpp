#include "match/commentator.h"

#include <algorithm>

#include "match/jugador_campo.h"
#include "platform/core/game_context.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/i18n/localization.h"

namespace cancha {

const Jugador* PlayerData(const JugadorCampo* jc) { return jc ? jc->datos : nullptr; }

// ---------------------------------------------------------------------------
// Commentary
// ---------------------------------------------------------------------------

std::string LocalizeCommentKey(const std::string& keyComentario,
                           const std::optional<std::string>& param) {
  const Localization& loc = Game().loc();
  // A ready text (the full-time line, already localised) is no key: it comes
  // back as it is, and its parameter is not applied a second time.
  if (!loc.Has(keyComentario)) return keyComentario;
  std::string text = loc.Get(keyComentario);
  if (!param) return text;
  // The parameter may be typed by the user (the team name): it fills {0}
  // as plain text and is never read as a pattern itself.
  const std::string params[] = {*param};
  return Localization::Format(text, params);
}

std::optional<std::string> ChooseComment(const std::optional<std::string>& keyComentario,
                                             const std::optional<std::string>& param,
                                             const std::vector<std::string>& keysPorDefecto) {
  std::optional<std::string> key = keyComentario;
  if (!key) {
    if (keysPorDefecto.empty()) return std::nullopt;
    const int i = Game().random().Range(0, static_cast<int>(keysPorDefecto.size()));
    key = keysPorDefecto[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(keysPorDefecto.size()) - 1))];
  }
  return LocalizeCommentKey(*key, param);
}

std::optional<std::string> Comentarista::EscogeComentario(
    const std::optional<std::string>& keyComentario, const std::optional<std::string>& param,
    const std::vector<std::string>& keysPorDefecto) {
  return ChooseComment(keyComentario, param, keysPorDefecto);
}

std::string Comentarista::LocalizeKey(const std::string& keyComentario,
                                      const std::optional<std::string>& param) const {
  return LocalizeCommentKey(keyComentario, param);
}

void Comentarista::SetComentario(std::string textoComentario) {
  comentario_ = std::move(textoComentario);
}

void Comentarista::Awake() { Game().loc().SetLanguage(SystemLanguageName()); }

}  // namespace cancha
