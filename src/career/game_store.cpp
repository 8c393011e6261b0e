#include "career/game_store.h"

#include <string>
#include <utility>

#include "career/startup_notices.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"

namespace cancha {

GameStore::~GameStore() {
  if (opened_) db_.Close();
}

void GameStore::SetPaths(std::filesystem::path working, std::filesystem::path shipped) {
  paths_ = Paths{std::move(working), std::move(shipped)};
}

void GameStore::ClearPaths() { paths_.reset(); }

void GameStore::Open() {
  if (opened_) return;
  opened_ = true;
  if (paths_) {
    db_.Open(paths_->working, paths_->shipped);
  } else {
    db_.Open();
  }
  // The app has normally prepared the folder already, so this open is a
  // plain one; whatever it still finds goes to the main menu all the same.
  if (auto notice = StoreNotice(db_)) {
    Log("store: " + notice->text);
    Game().Part<PendingNotices>().AddNotice(*notice);
  }
}

CargarBBDD& GameStore::store() {
  Open();
  return db_;
}

}  // namespace cancha
