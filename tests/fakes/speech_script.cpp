/*
 * Turns a fixed list of caption lines into JSON transcript messages, where a line's place in the
 * list sets both its id and its time in the stream.
 */
#include "fakes/speech_script.hpp"

#include "base/json.hpp"

namespace quorvel::test {

std::string transcript_message(const std::string& id, const std::string& text, double start,
                               double end) {
  return base::Json{{"type", "transcript"},
                    {"data",
                     {{"id", id},
                      {"is_final", true},
                      {"utterance",
                       {{"text", text},
                        {"start", start},
                        {"end", end},
                        {"channel", 0},
                        {"language", "en"},
                        {"confidence", 0.97}}}}}}
      .dump();
}

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for callers.
const std::vector<std::string>& scripted_caption_lines() {
  static const std::vector<std::string> lines = {
      "This is the local stand-in of the speech service.",
      "It answers every audio stream with these few lines.",
      "Signed in to the real service, the captions follow what is said.",
  };
  return lines;
}

std::vector<std::string> scripted_caption_messages() {
  std::vector<std::string> messages;
  const auto& lines = scripted_caption_lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Lines start 2 s apart and last 1.5 s, so they never overlap: the third (i = 2) is `00_3`,
    // from 4.0 to 5.5.
    const double start = 2.0 * static_cast<double>(i);
    messages.push_back(
        transcript_message("00_" + std::to_string(i + 1), lines[i], start, start + 1.5));
  }
  return messages;
}

}  // namespace quorvel::test
