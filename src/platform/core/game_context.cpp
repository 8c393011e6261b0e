#include "platform/core/game_context.h"

#include "platform/core/engine.h"

namespace cancha {

GameContext::~GameContext() { DropParts(); }

void GameContext::DropParts() {
  // Moved out first: a part's destructor may ask for another part, which
  // then lands in the emptied table instead of one being torn down.
  std::vector<Slot> dropping;
  dropping.swap(parts_);
  dropping.clear();
}

size_t GameContext::NextPartKey() {
  static size_t next = 0;
  return next++;
}

GameContext& Game() {
  if (Engine* e = Engine::CurrentOrNull()) return e->context();
  static GameContext spare;
  return spare;
}

}  // namespace cancha
