// The header's career operations: shop purchases, the daily gift, the daily
// bonus and the team name.
//
// A claim writes its moment into the preferences before the transaction and
// puts the old one back when the transaction fails: a game killed between
// the two loses that day's claim rather than paying it twice.

#include <string>

#include "career/game_store.h"
#include "career/daily_manager.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "career/random_reward.h"
#include "career/shop_items.h"
#include "career/team_name.h"
#include "platform/core/game_context.h"

namespace cancha {
namespace {

constexpr std::string_view kNoCoins = "CommentMonedas";
constexpr std::string_view kInvalidName = "nombre_invalido";
constexpr std::string_view kNameNotSaved = "save_failed_name";

/// A preference set now and put back unless kept.
class ProvisionalMoment {
 public:
  ProvisionalMoment(std::string_view key, int64_t now) : storedKey_(key) {
    hadBefore_ = Game().prefs().HasKey(storedKey_);
    wasDown_ = Game().prefs().GetString(storedKey_);
    Game().prefs().SetString(storedKey_, std::to_string(now));
  }
  void Undo() {
    if (hadBefore_) {
      Game().prefs().SetString(storedKey_, wasDown_);
    } else {
      Game().prefs().DeleteKey(storedKey_);
    }
  }

 private:
  std::string storedKey_;
  bool hadBefore_ = false;
  std::string wasDown_;
};

}  // namespace

OperationResult Manager::BuyShopItem(const ShopPurchase& a) {
  if (a.poderAumentado < 0 || a.monedasAumentadas < 0 || a.botellasAzules < 0 || a.botellasRojas < 0) {
    return OperationResult::Refused();
  }
  ObjetoPlayerPref op = objetoplayer();
  if (a.regalo) {
    op.monedas += a.monedasAumentadas;
    op.poder += a.poderAumentado;
  } else if (a.monedasAumentadas > 0) {
    if (op.monedas < a.monedasAumentadas) return OperationResult::RefusedWith(kNoCoins);
    op.monedas -= a.monedasAumentadas;
    op.poder += a.poderAumentado;
  } else {
    if (op.poder < a.poderAumentado) return OperationResult::RefusedWith(kNoCoins);
    op.poder -= a.poderAumentado;
  }
  op.botellasazules += a.botellasAzules;
  op.botellasrojas += a.botellasRojas;
  return RunOperation("shop purchase", save_message::PURCHASE, [&] { return WriteTotals(op); });
}

OperationResult Manager::ClaimDaily(const DailyReward& day, int64_t now) {
  if (ofertaObtenida || day.idDaily < DailyManager::FIRST_DAY || day.idDaily > DailyManager::LAST_DAY) {
    return OperationResult::Refused();
  }
  ObjetoPlayerPref op = objetoplayer();
  op.monedas += day.rewardMonedas;
  op.poder += day.rewardPoder;
  ProvisionalMoment momento(pref::kLastDailyGift, now);
  const int idDaily = day.idDaily;
  OperationResult r = RunOperation("daily gift", save_message::PRIZE, [&] {
    Game().Part<GameStore>().store().ActualizarPlayerPrefIdDaily(idDaily);
    AfterCommit totales = WriteTotals(op);
    return [this, totales, idDaily] {
      totales();
      objetoplayer().idDaily = idDaily;
      ofertaObtenida = true;
    };
  });
  if (!r.ok) momento.Undo();
  return r;
}

OperationResult Manager::ClaimBonus(const RandomPrize& p, int64_t now) {
  if (ofertaObtenidaReward || p.cantidad < 0) return OperationResult::Refused();
  ProvisionalMoment momento(pref::kLastDailyBonus, now);
  OperationResult r = OperationResult::Done();
  if (p.tipo == RewardType::jugador) {
    // A gift: the purchase without the charge, one transaction of its own.
    if (CalcularJugadoresEquipoUsuario() >= MAX_SQUAD_PLAYERS || !RecuperarJugadorActual(p.idJugador)) {
      r = OperationResult::Refused();
    } else if (RealizarCompra(p.idJugador, false) == 0) {
      r = lastOperation().ok ? OperationResult::Refused() : lastOperation();
    }
  } else {
    ObjetoPlayerPref op = objetoplayer();
    switch (p.tipo) {
      case RewardType::moneda: op.monedas += p.cantidad; break;
      case RewardType::poder: op.poder += p.cantidad; break;
      case RewardType::botellaazul: op.botellasazules += p.cantidad; break;
      case RewardType::botellaroja: op.botellasrojas += p.cantidad; break;
      default: break;
    }
    const int kit = p.tipo == RewardType::equipacion ? p.equipacion : 0;
    r = RunOperation("daily bonus", save_message::PRIZE, [&] {
      AfterCommit totales = WriteTotals(op);
      return [totales, kit] {
        totales();
        // A kit won is owned, not worn: only the list of owned kits changes.
        if (kit > 0) pref::MarkKitOwned(kit);
      };
    });
  }
  if (!r.ok) {
    momento.Undo();
    return r;
  }
  ofertaObtenidaReward = true;
  randomRewardType = p.tipo;
  randomRewardQuantity = p.cantidad;
  randomRewardEquipment = p.equipacion;
  randomRewardPlayer.reset();
  if (p.tipo == RewardType::jugador) {
    if (const Jugador* j = RecuperarJugadorActual(p.idJugador)) randomRewardPlayer = *j;
  }
  return r;
}

OperationResult Manager::SaveTeamName(std::string_view text) {
  const std::optional<std::string> name = NormaliseTeamName(text);
  if (!name) return OperationResult::RefusedWith(kInvalidName);
  // The name lives in the preferences alone (written atomically); the
  // saved game's records do not carry it.
  pref::SetTeamName(*name);
  if (Game().prefs().dirty()) return OperationResult::SaveFailed(kNameNotSaved);
  nombreequipo = *name;
  return OperationResult::Done();
}

}  // namespace cancha
