#include "career/bbdd.h"

#include <string>
#include <utility>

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

void AlmacenBBDD::SetRutas(std::filesystem::path trabajo, std::filesystem::path enviada) {
  RutasInyectadas() = Rutas{std::move(trabajo), std::move(enviada)};
}

void AlmacenBBDD::ClearRutas() { RutasInyectadas().reset(); }

void AlmacenBBDD::Awake() {
  if (vivo_ && vivo_ != this) {
    duplicado_ = true;
    engine().Destroy(gameObject());
    return;
  }
  vivo_ = this;
  engine().DontDestroyOnLoad(gameObject());
  const auto& rutas = RutasInyectadas();
  const CargarBBDD::EstadoInicio estado =
      rutas ? bbdd_.Iniciar(rutas->trabajo, rutas->enviada) : bbdd_.Iniciar();
  if (!bbdd_.UltimoAviso().empty()) {
    Log("store: start-up notice '" + bbdd_.UltimoAviso() + "' (" + bbdd_.RutaTrabajo().string() +
        ")");
  }
  (void)estado;
}

void AlmacenBBDD::OnDestroy() {
  if (duplicado_) return;
  bbdd_.Cerrar();
  if (vivo_ == this) vivo_ = nullptr;
}

CargarBBDD& Bbdd() {
  AlmacenBBDD* almacen = AlmacenBBDD::Instance();
  if (!almacen) throw DbError("the store is closed: the game is shutting down");
  return almacen->store();
}

}  // namespace cancha
