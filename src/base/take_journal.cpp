/*
 * Forwards a recorder's notes to the journal found in the application's state registry, or drops
 * them when none is registered.
 */
#include "base/take_journal.hpp"

namespace quorvel::base {

void note_take_started(EventSink& app, const Take& take) {
  if (auto journal = app.states().try_get<TakeJournal>()) journal->started(take);
}

void note_take_handed(EventSink& app, const std::filesystem::path& path) {
  if (auto journal = app.states().try_get<TakeJournal>()) journal->handed(path);
}

}  // namespace quorvel::base
