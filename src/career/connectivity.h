#pragma once
// Whether the game can reach its online services right now, as the header's
// shop asks before it opens. The online layer registers its own check on
// the engine; with none registered the game counts as online, so the shop
// (which sells for coins only) is never locked by a missing service.

#include <functional>

#include "platform/core/engine.h"

namespace cancha {

/// The engine service through which the online layer answers.
struct ConnectionCheck {
  /// True when connected; empty: no check registered.
  std::function<bool()> isOnlineNow;
};

/// The registered check's answer; true when none is registered.
inline bool HasInternet(Engine& engine) {
  ConnectionCheck* c = engine.context().FindPart<ConnectionCheck>();
  return !c || !c->isOnlineNow || c->isOnlineNow();
}

}  // namespace cancha
