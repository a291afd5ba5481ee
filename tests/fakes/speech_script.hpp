#pragma once
// What the stand-in of the live speech service says: its transcript messages, and the few lines
// the stand-in program (`quorvel-local-cloud --speech-port`) answers every audio stream with.
#include <string>
#include <vector>

namespace quorvel::test {

// A final transcript message of the service: `text`, heard on the first channel from `start` to
// `end` seconds into the stream, under the utterance id `id`.
std::string transcript_message(const std::string& id, const std::string& text, double start,
                               double end);

// The lines of the stand-in program's speech service, in the order it says them.
const std::vector<std::string>& scripted_caption_lines();
// Their transcript messages, one a line.
std::vector<std::string> scripted_caption_messages();

}  // namespace quorvel::test
