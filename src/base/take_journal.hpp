#pragma once
// The takes the recorders start, struck off again when a stop (or a later upload) hands them to
// the cloud, or a stop keeps them where they are because uploads are off: what an unclean end
// leaves behind (a killed program, a close while recording) is still known at the next start. The
// application registers the one journal as a shared state; where none is registered (a recorder
// tested alone) nothing is noted.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/event_sink.hpp"

namespace quorvel::base {

enum class TakeKind { audio, screen };

struct Take {
  TakeKind kind = TakeKind::audio;
  // The system sound's file of an audio take; the screen take's own file.
  std::filesystem::path path;
  // The microphone's file of an audio take.
  std::optional<std::filesystem::path> mic;
  bool operator==(const Take&) const = default;
};

class TakeJournal {
 public:
  virtual ~TakeJournal() = default;
  virtual void started(const Take& take) = 0;
  // Strikes off the take that `path` (either of its files) belongs to.
  virtual void handed(const std::filesystem::path& path) = 0;
  // The takes never handed on whose files are still there and that no earlier call gave: each
  // is given once. Takes whose files are gone are forgotten.
  virtual std::vector<Take> to_announce() = 0;
  // The take never handed on that `path` (either of its files) belongs to.
  virtual std::optional<Take> find(const std::filesystem::path& path) = 0;
};

// The registered journal's started and handed, when there is one.
void note_take_started(EventSink& app, const Take& take);
void note_take_handed(EventSink& app, const std::filesystem::path& path);

}  // namespace quorvel::base
