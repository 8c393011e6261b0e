#include "career/bbdd.h"

#include <string>
#include <utility>

#include "career/startup_notices.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

struct Rutas {
  std::filesystem::path trabajo;
  std::filesystem::path enviada;
};

std::optional<Rutas>& RutasInyectadas() {
  static std::optional<Rutas> rutas;
  return rutas;
}

}  // namespace

void GameStore::SetRutas(std::filesystem::path trabajo, std::filesystem::path enviada) {
  RutasInyectadas() = Rutas{std::move(trabajo), std::move(enviada)};
}

void GameStore::ClearRutas() { RutasInyectadas().reset(); }

void GameStore::Awake() {
  if (vivo_ && vivo_ != this) {
    duplicado_ = true;
    engine().Destroy(gameObject());
    return;
  }
  vivo_ = this;
  engine().DontDestroyOnLoad(gameObject());
  const auto& rutas = RutasInyectadas();
  if (rutas) {
    bbdd_.Iniciar(rutas->trabajo, rutas->enviada);
  } else {
    bbdd_.Iniciar();
  }
  // The app has normally prepared the folder already, so this open is a
  // plain one; whatever it still finds goes to the main menu all the same.
  if (auto aviso = AvisoDelAlmacen(bbdd_)) {
    Log("store: " + aviso->texto);
    engine().Service<PendingNotices>().Agregar(*aviso);
  }
}

void GameStore::OnDestroy() {
  if (duplicado_) return;
  bbdd_.Cerrar();
  if (vivo_ == this) vivo_ = nullptr;
}

CargarBBDD& Bbdd() {
  GameStore* almacen = GameStore::Instance();
  if (!almacen) throw DbError("the store is closed: the game is shutting down");
  return almacen->store();
}

}  // namespace cancha
