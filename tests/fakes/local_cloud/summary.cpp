// The summary service: the user's recordings in three lists, one recording by id or public key,
// its update, deletion, retry and media link, its translation, the summarisation of an uploaded
// file or a link, and the status tracking that finishes a summary after a few polls.
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "fakes/local_cloud/services.hpp"
#include "fakes/text.hpp"

namespace quorvel::test::local_cloud {
namespace {

// Extensions are lower case and without the dot, so a caller must bring a name's extension to that
// form before looking it up.
const std::set<std::string>& summary_extensions() {
  static const std::set<std::string> kinds = {"mp4", "webm", "mp3", "wav", "mpeg", "m4a"};
  return kinds;
}

// Codes are lower case, and `public_translation` lowers the requested one before the lookup. Both
// "ja" and "jp" are accepted, as are "et" and "ee".
const std::set<std::string>& translation_languages() {
  static const std::set<std::string> langs = {"en", "fr", "ja", "jp", "et", "ee", "de", "es"};
  return langs;
}

// "MM:SS" of a second count, as the transcript's segments carry their start.
std::string clock_text(int seconds) {
  // Minutes are not carried into hours: 100 seconds give "01:40" and 3600 give "60:00".
  char out[32];
  std::snprintf(out, sizeof out, "%02d:%02d", seconds / 60, seconds % 60);
  return out;
}

// One pass over the input means that an ampersand written as part of an escape is not escaped
// again. Quotes pass unchanged, so the result suits text between elements, not attribute values.
std::string html_text(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '&') {
      out += "&amp;";
    } else if (ch == '<') {
      out += "&lt;";
    } else if (ch == '>') {
      out += "&gt;";
    } else {
      out += ch;
    }
  }
  return out;
}

// The six result members are emptied, not erased, so readers still find each with its usual type.
// The status is left alone; callers set it themselves.
void clear_results(Json& rec) {
  rec["summaryData"] = Json::object();
  rec["actionItemsData"] = Json::array();
  rec["structuredTranscription"] = Json{{"segments", Json::array()}};
  rec["transcriptions"] = Json::array();
  rec["fullTranscription"] = "";
  rec["chapters"] = Json::array();
}

// What a finished summary holds: the summary, action items (an owner with a list of tasks, and
// an unassigned single task), the transcript in its three forms, and chapters whose content is
// a text or a list of lines.
void fill_results(Json& rec) {
  const std::string name = rec.value("name", std::string("the meeting"));
  // On a record without participants this lookup adds the member as null, which is why the loop
  // tests for an array before indexing.
  const Json& people = rec["participants"];
  Json segments = Json::array();
  std::string full;
  for (std::size_t i = 0; i < 6; ++i) {
    // Speakers take turns by the remainder: with two participants, segment 5 goes to `people[1]`.
    // With none, the names run from "Speaker 1" to "Speaker 6".
    const std::string speaker = people.is_array() && !people.empty()
                                    ? people[i % people.size()].get<std::string>()
                                    : "Speaker " + std::to_string(i + 1);
    const std::string words = "Point " + std::to_string(i + 1) + " about " + name + ".";
    segments.push_back(Json{{"speaker", speaker},
                            {"transcription", words},
                            {"start_time", clock_text(static_cast<int>(i) * 20)}});
    // The newline goes between lines only, and the ": " after the speaker is what `translation`
    // later splits each line at.
    full += (full.empty() ? "" : "\n") + speaker + ": " + words;
  }
  rec["structuredTranscription"] = Json{{"segments", segments}};
  rec["transcriptions"] =
      Json::array({Json{{"language", "en"}, {"structuredContent", {{"segments", segments}}}}});
  rec["fullTranscription"] = full;
  rec["summaryData"] =
      Json{{"description", "A short meeting about " + name + ": decisions taken, owners named."},
           {"keyPoints", Json::array({"Scope agreed", "Dates confirmed"})},
           {"conclusions", "Proceed as planned; the owners report back next week."}};
  rec["actionItemsData"] =
      Json::array({Json{{"personAssigned", segments[0]["speaker"]},
                        {"taskDescription", Json::array({"Send the notes", "Attach the slides"})},
                        {"deadline", "2026-02-01"}},
                   Json{{"personAssigned", nullptr},
                        {"taskDescription", "Book the follow-up"},
                        {"deadline", nullptr}}});
  rec["chapters"] =
      Json::array({Json{{"id", "ch_1"},
                        {"title", "Opening"},
                        {"content", "Introductions and the agenda."},
                        {"timeRange", "00:00 - 00:40"}},
                   Json{{"id", "ch_2"},
                        {"title", "Decisions"},
                        {"content", Json::array({"What was decided.", "Who does what by when."})},
                        {"timeRange", "00:40 - 02:00"}}});
}

// The record starts out as a success with all its results; callers that need another state change
// it afterwards, as `new_recording` does by clearing the results. The slug is just the name in
// lower case, spaces included.
Json finished_recording(const std::string& id, const std::string& key, const std::string& name,
                        const std::string& created_at, const std::string& creator,
                        Json participants) {
  Json rec{{"id", id},
           {"key", key},
           {"name", name},
           {"slug", lower(name)},
           {"description", "Notes of " + name},
           {"status", "success"},
           {"createdAt", created_at},
           {"createdBy", creator},
           {"owner", {{"id", creator}, {"name", "Dana Demo"}}},
           {"participants", std::move(participants)},
           {"tags", Json::array()},
           {"file", Json::array()},
           {"lastStatusTrackingKey", ""},
           {"moreInformation", Json::object()},
           {"duration", 1800}};
  // This has to come after the members above are set, because the generated texts use the record's
  // name and participants.
  fill_results(rec);
  return rec;
}

// The translation of a recording's texts into `lang`, marked with the language, in the forms of
// the recording itself; the summary and the action items also come as HTML texts.
Json translation(const Json& rec, const std::string& key, const std::string& lang) {
  const std::string mark = "[" + lang + "] ";
  // Anything that is not a string, such as a null, passes through unmarked.
  const auto say = [&](const Json& text) {
    return text.is_string() ? Json(mark + text.get<std::string>()) : text;
  };
  // Some members hold either one text or a list of them; a single text falls through to `say`, so
  // both forms survive translation.
  const auto say_each = [&](const Json& texts) {
    if (!texts.is_array()) return say(texts);
    Json out = Json::array();
    for (const auto& t : texts) out.push_back(say(t));
    return out;
  };
  const auto chapters = [&](const Json& list) {
    Json out = Json::array();
    // Each chapter is taken by value, so marking its texts leaves the stored recording as it was.
    for (Json ch : list) {
      if (ch.contains("title")) ch["title"] = say(ch["title"]);
      if (ch.contains("content")) ch["content"] = say_each(ch["content"]);
      if (ch.contains("description")) ch["description"] = say(ch["description"]);
      if (ch.contains("updates")) ch["updates"] = say_each(ch["updates"]);
      out.push_back(ch);
    }
    return out;
  };
  Json out{{"language", lang}, {"recordingKey", key}};
  // `rec` is const, and indexing a const object by a key it lacks is not allowed, so each member
  // is tested before it is read.
  if (rec.contains("description")) out["description"] = say(rec["description"]);
  const Json& summary = rec.contains("summaryData") ? rec["summaryData"] : Json::object();
  // A recording whose results were cleared has an empty object here, and its translation then
  // carries neither `summaryData` nor `summaryContent`.
  if (summary.is_object() && !summary.empty()) {
    Json s = summary;
    for (const char* k : {"description", "conclusions"})
      if (s.contains(k)) s[k] = say(s[k]);
    if (s.contains("keyPoints")) s["keyPoints"] = say_each(s["keyPoints"]);
    out["summaryData"] = s;
    // The description is read from the translated copy, so the HTML text carries the language mark
    // too.
    out["summaryContent"] = "<p>" + html_text(text_of(s, "description")) + "</p>";
  }
  const Json items = rec.value("actionItemsData", Json::array());
  if (items.is_array() && !items.empty()) {
    Json list = Json::array();
    std::string html = "<ul>";
    for (Json item : items) {
      // An item without a task text is kept in the list as it is but adds nothing to the HTML.
      if (!item.is_object() || !item.contains("taskDescription")) {
        list.push_back(item);
        continue;
      }
      item["taskDescription"] = say_each(item["taskDescription"]);
      const Json& tasks = item["taskDescription"];
      // A single task is wrapped in a one-element array so that one loop serves both forms. The
      // two items from `fill_results`, one with two tasks and one with a plain text, give three
      // HTML entries.
      for (const auto& t : tasks.is_array() ? tasks : Json::array({tasks}))
        if (t.is_string()) html += "<li>" + html_text(t.get<std::string>()) + "</li>";
      list.push_back(item);
    }
    out["actionItemsData"] = list;
    out["actionItemsContent"] = html + "</ul>";
  }
  const Json structured = rec.value("structuredTranscription", Json::object());
  // Recordings that have only the full text skip this block, and their translation has no
  // `structuredTranscription` member.
  if (structured.is_object() && structured.contains("segments") &&
      structured["segments"].is_array()) {
    Json st = structured;
    for (auto& seg : st["segments"])
      if (seg.is_object() && seg.contains("transcription"))
        seg["transcription"] = say(seg["transcription"]);
    // Chapters may sit under the structured transcription instead of at the top level, as in one
    // seeded recording, so both places are translated.
    if (st.contains("chapters") && st["chapters"].is_array())
      st["chapters"] = chapters(st["chapters"]);
    out["structuredTranscription"] = st;
  }
  if (rec.contains("chapters") && rec["chapters"].is_array()) {
    out["chapters"] = chapters(rec["chapters"]);
  }
  const std::string full = text_of(rec, "fullTranscription");
  if (!full.empty()) {
    // Line by line: each keeps its speaker and gets the words translated.
    std::string text;
    std::size_t i = 0;
    // For "A: x\nB: y", nine characters long, the line ends are 4 and 9, so `i` goes 0, 5, 10 and
    // the loop stops. The `<=` lets a text that ends in a newline keep its last, empty line.
    while (i <= full.size()) {
      std::size_t end = full.find('\n', i);
      if (end == std::string::npos) end = full.size();
      const std::string line = full.substr(i, end - i);
      // Only the first ": " separates the speaker: "Dana Demo: Point 1" in "fr" becomes "Dana
      // Demo: [fr] Point 1". A line without one is marked at its start.
      const std::size_t colon = line.find(": ");
      text +=
          (text.empty() ? "" : "\n") +
          (colon == std::string::npos ? mark + line
                                      : line.substr(0, colon + 2) + mark + line.substr(colon + 2));
      i = end + 1;
    }
    out["transcription"] = text;
  }
  return out;
}

// Changes `rec` in place and registers a tracking that will succeed. The tracking holds the
// recording's id, not a pointer, because inserting into or erasing from `recordings` moves the
// records. An earlier tracking of the same recording stays registered under its old key.
std::string start_tracking(CloudState& s, Json& rec) {
  const std::string key = s.next("trk_");
  rec["status"] = "in_progress";
  rec["lastStatusTrackingKey"] = key;
  s.trackings[key] = {rec["id"].get<std::string>(), 0, false};
  return key;
}

// A recording made now carries the moment it was made, as the service's do: the newest first.
Json new_recording(CloudState& s, const std::string& name, const std::string& creator) {
  // Recording ids and tracking keys draw on one counter: with `serial` at 5000 the recording
  // becomes "rec_5001" and its tracking "trk_5002".
  Json rec = finished_recording(s.next("rec_"), std::string("k").append(random_hex(6)), name,
                                now_date(), creator, Json::array({"Dana Demo"}));
  // The generated results are dropped again here; `status_tracking` fills them in once the polls
  // are done.
  clear_results(rec);
  return rec;
}

Reply recording_not_found() {
  return fail(404, "Recording not found", "REC002");
}

// Looks the recording up by its public key, not its id, and strips the internal markers before
// answering.
Reply public_recording(CloudState& s, const Call& c) {
  Json* rec = s.recording_by_key(c.param("key"));
  if (!rec) return recording_not_found();
  return ok(visible(*rec));
}

Reply public_translation(CloudState& s, const Call& c) {
  Json* rec = s.recording_by_key(c.param("key"));
  if (!rec) return recording_not_found();
  const std::string& lang = c.param("lang");
  // The recording is looked up first, so an unknown key gives 404 whatever the language. The check
  // ignores case, but the code is passed on as sent: "FR" is accepted and marks the texts "[FR] ".
  if (!translation_languages().contains(lower(lang))) {
    return fail(400, "The target language is not supported", "TRANS001");
  }
  return ok(translation(*rec, c.param("key"), lang));
}

Reply status_tracking(CloudState& s, const Call& c) {
  const std::string& key = c.param("key");
  auto it = s.trackings.find(key);
  if (it == s.trackings.end()) return fail(404, "Tracking key not found", "STT001");
  CloudState::Tracking& t = it->second;
  // Each request counts as a poll and moves the tracking forward, so reading the status is what
  // finishes a summary.
  ++t.polls;
  const int until = s.options.polls_until_done;
  // A tracking set to fail ends on its first poll. Otherwise, with `polls_until_done` at 3, the
  // polls report 33, 66 and then 100; at 0 or below, the first poll already finishes.
  const bool finished = t.fails || t.polls >= until;
  const int progress = finished ? 100 : t.polls * 100 / std::max(1, until);
  if (finished && !t.fails) {
    // The results are written only on the change to success, so later polls do not overwrite edits
    // made since. The recording may have been deleted meanwhile; the tracking still answers then.
    if (Json* rec = s.recording_by_id(t.recording_id); rec && rec->at("status") != "success") {
      rec->at("status") = "success";
      fill_results(*rec);
    }
  }
  return ok(Json{{"trackingKey", key},
                 {"recordingId", t.recording_id},
                 {"finished", finished},
                 {"success", finished && !t.fails},
                 {"inProgress", !finished},
                 {"progress", progress},
                 {"status", finished ? (t.fails ? "failed" : "success") : "in_progress"}});
}

// Recordings flagged `__shared` are left out even for the user who created them;
// `shared_recordings` lists those.
Reply my_recordings(CloudState& s, const Call& c) {
  const std::string me = s.user_id(c.who);
  std::vector<Json> mine;
  for (const auto& r : s.recordings)
    if (r["createdBy"] == me && !r.value("__shared", false)) mine.push_back(r);
  return list_page(mine, c);
}

// Sharing is a flag on the recording and not a list per user, so the caller's identity plays no
// part in the choice.
Reply shared_recordings(CloudState& s, const Call& c) {
  std::vector<Json> shared;
  for (const auto& r : s.recordings)
    if (r.value("__shared", false)) shared.push_back(r);
  return list_page(shared, c);
}

// Own and shared recordings come together here, in their stored order, before `list_page` applies
// the query.
Reply all_recordings(CloudState& s, const Call& c) {
  return list_page(s.recordings, c);
}

Reply get_recording(CloudState& s, const Call& c) {
  Json* rec = s.recording_by_id(c.param("id"));
  if (!rec) return recording_not_found();
  return ok(visible(*rec));
}

// Ownership is decided by `createdBy`; the `owner` member is for display, which is why the seeding
// sets both together.
bool owns(CloudState& s, const Call& c, const Json& rec) {
  return rec["createdBy"] == s.user_id(c.who);
}

// Every member sent is kept as sent, but the id, which the path names, and the stand-in's own
// markers.
Reply update_recording(CloudState& s, const Call& c) {
  Json* rec = s.recording_by_id(c.param("id"));
  if (!rec) return recording_not_found();
  if (!owns(s, c, *rec)) return fail(403, "You do not have access to this recording", "REC003");
  // A body that is not an object changes nothing, and the answer is the record as it stands.
  if (c.body.is_object()) {
    for (const auto& [name, value] : c.body.items()) {
      if (name != "id" && !name.starts_with("__")) (*rec)[name] = value;
    }
    // This runs after the members are copied, so a new name sets the slug even when the body sends
    // a slug of its own.
    if (c.body.contains("name") && c.body["name"].is_string()) {
      (*rec)["slug"] = lower(c.body["name"].get<std::string>());
    }
  }
  return ok(visible(*rec));
}

Reply delete_recording(CloudState& s, const Call& c) {
  Json* rec = s.recording_by_id(c.param("id"));
  if (!rec) return recording_not_found();
  if (!owns(s, c, *rec)) return fail(403, "You do not have access to this recording", "REC003");
  const std::string id = c.param("id");
  // Erasing shifts the records that follow, so `rec` must not be used from here on. Trackings of
  // the recording stay behind, and `status_tracking` copes with the missing record.
  std::erase_if(s.recordings, [&](const Json& r) { return r["id"] == id; });
  return ok(Json{{"success", true}, {"id", id}});
}

// The checks run in the order 404, 403, 400, so someone else's recording is refused before its
// status is looked at. The new tracking does not fail, so a retried recording succeeds after the
// usual polls.
Reply retry_recording(CloudState& s, const Call& c) {
  Json* rec = s.recording_by_id(c.param("id"));
  if (!rec) return recording_not_found();
  if (!owns(s, c, *rec)) return fail(403, "Only the creator can retry this recording", "REC003");
  if ((*rec)["status"] != "failed") return fail(400, "Only a failed recording can be retried");
  const std::string key = start_tracking(s, *rec);
  return ok(Json{{"trackingKey", key}, {"status", "in_progress"}});
}

Reply media_url(CloudState& s, const Call& c) {
  if (!s.recording_by_id(c.param("id"))) return recording_not_found();
  // The signature in the link is the one `media` compares, so the link works without any other
  // credential in that handler.
  return ok(Json{{"mediaUrl", s.origin + "/media/" + c.param("id") +
                                  ".wav?X-Quorvel-Signature=" + s.link_secret}});
}

// Any other path under a recording: an unknown recording says so.
Reply other_recording_path(CloudState& s, const Call& c) {
  if (!s.recording_by_id(c.param("id"))) return recording_not_found();
  return fail(404, "Not found");
}

Reply summarise_file(CloudState& s, const Call& c) {
  const Json* file = nullptr;
  // Parts without a file name are ordinary form fields and are passed over. The loop does not stop
  // at a match, so with several files the last one is taken.
  for (const auto& p : c.parts)
    if (!p.value("filename", std::string()).empty()) file = &p;
  if (!file) return fail(400, "A file is required. Only a single file is supported.", "SUM001");
  const std::string name = file->value("filename", std::string());
  const auto dot = name.rfind('.');
  // Only what follows the last dot counts: "a.b.MP4" gives "mp4". A name without a dot gives an
  // empty extension, which the set does not contain.
  const std::string ext = dot == std::string::npos ? "" : lower(name.substr(dot + 1));
  if (!summary_extensions().contains(ext)) {
    return fail(400, "Only [MP4, WebM, MP3, WAV, MPEG, M4A] files are accepted", "SUM002");
  }
  Json rec = new_recording(s, name, s.user_id(c.who));
  // Tracking starts before the insertion because `insert` stores a copy: the stored record must
  // already carry the status and the key.
  const std::string key = start_tracking(s, rec);
  // Going in at the front keeps the newest first, but it moves the other records, so pointers from
  // `recording_by_id` are not valid afterwards.
  s.recordings.insert(s.recordings.begin(), rec);
  return ok(Json{{"statusConvert", {{"isConverting", true}, {"trackingKey", key}}},
                 {"recordingId", rec["id"]}});
}

Reply summarise_link(CloudState& s, const Call& c) {
  const std::string link = text_of(c.body, "link");
  // The prefix must match exactly, in lower case, so an empty link is refused too. The link is not
  // fetched; it becomes the recording's name.
  if (!link.starts_with("https://")) {
    return fail(400, "The provided file link is invalid or inaccessible", "SUM004");
  }
  Json rec = new_recording(s, link, s.user_id(c.who));
  const std::string key = start_tracking(s, rec);
  s.recordings.insert(s.recordings.begin(), rec);
  return ok(Json{{"trackingKey", key},
                 {"statusConvert", {{"isConverting", true}, {"trackingKey", key}}}});
}

// Handlers in this table find recordings by public key and never read `c.who`, unlike several in
// `kRoutes`.
constexpr Route kOpenRoutes[] = {
    {"GET", "public/recordings/:key", public_recording},
    {"GET", "public/recording-translation/:key/:lang", public_translation},
};

constexpr Route kRoutes[] = {
    {"GET", "status-tracking/:key", status_tracking},
    {"GET", "recordings", my_recordings},
    {"GET", "recordings/shared-with-me", shared_recordings},
    {"GET", "recordings/all", all_recordings},
    {"GET", "recordings/:id", get_recording},
    {"PUT", "recordings/:id", update_recording},
    {"DELETE", "recordings/:id", delete_recording},
    {"POST", "recordings/:id/retry", retry_recording},
    {"GET", "recordings/:id/media-url", media_url},
    {"*", "recordings/:id/*", other_recording_path},
    {"POST", "summary", summarise_file},
    {"POST", "summary/link", summarise_link},
};

}  // namespace

// Needs at least three tags and two folders seeded beforehand, and an empty `recordings`, because
// the special cases below pick records by position.
void seed_recordings(CloudState& s) {
  static const char* kNames[] = {
      "Weekly sync", "Customer discovery", "Pricing review",   "Design critique", "Hiring panel",
      "Board prep",  "Support escalation", "Roadmap workshop", "Partner intro",   "Retrospective"};
  static const char* kPeople[] = {"Dana Demo",  "Colin League", "Ada Park",
                                  "Ravi Nair",  "Mia Chen",     "Leo Costa",
                                  "Zoe Brandt", "Omar Haddad",  "Ines Duarte"};
  constexpr int kCount = 28;  // more than one page of any window size
  for (int i = 0; i < kCount; ++i) {
    const std::string id = "rec_" + std::to_string(1001 + i);
    // Appended piece by piece: g++ 12 at -O3 misreads `"k" + std::string` as an overlapping copy.
    std::string key = "k";
    // The number falls by seven per recording, from 9000 to 8993 and so on, and the suffix is
    // random. The ids are fixed, from "rec_1001" to "rec_1028", but a key has to be read from its
    // record.
    key += std::to_string(9000 - i * 7);
    key += 'x';
    key += random_hex(3);
    Json participants = Json::array();
    // Gives two to ten participants drawn from nine names. At `i` = 8 there are ten, so the first
    // name comes round again at the end.
    for (int p = 0; p < 2 + i % 9; ++p) participants.push_back(kPeople[(i + p) % 9]);
    // The day counts down from 28 to 1 as `i` rises, which puts the newest recording first.
    Json rec = finished_recording(
        id, key, std::string(kNames[i % 10]) + " #" + std::to_string(i + 1),
        seeded_date(kCount - i, 8 + i % 9, (i * 13) % 60), s.demo_id, participants);
    // This assignment replaces the whole array, so it must come before the append below.
    // Recordings 0, 12 and 24 meet both conditions and carry three tags.
    if (i % 4 == 0) rec["tags"] = Json::array({s.tags[0], s.tags[2]});
    if (i % 3 == 0) rec["tags"].push_back(s.tags[1]);
    if (i % 5 == 1) {
      rec["file"].push_back(Json{{"id", "mem_" + std::to_string(i)}, {"folder", s.folders[0]}});
    }
    // Recording 26 meets this condition and the one above, so it lies in both folders, under the
    // ids "mem_26" and "mem_t26".
    if (i % 6 == 2) {
      rec["file"].push_back(Json{{"id", "mem_t" + std::to_string(i)}, {"folder", s.folders[1]}});
    }
    s.recordings.push_back(std::move(rec));
  }
  // In progress, with a tracking key that finishes after a few polls.
  {
    Json& rec = s.recordings[1];
    rec["status"] = "in_progress";
    clear_results(rec);
    rec["lastStatusTrackingKey"] = "trk_seed_inprogress";
    // The key matches the record's `lastStatusTrackingKey`, so a client that reads the recording
    // can poll it to the end.
    s.trackings["trk_seed_inprogress"] = {rec["id"].get<std::string>(), 0, false};
  }
  // Its transcript only as the full text: no segments, no chapters.
  {
    Json& rec = s.recordings[2];
    for (const char* k : {"structuredTranscription", "transcriptions", "chapters"}) rec.erase(k);
  }
  // Its chapters only under the structured transcription, told by a description or by a list of
  // updates in place of content.
  {
    Json& rec = s.recordings[4];
    // With no top-level chapters left, a reader has to find those set under the structured
    // transcription.
    rec.erase("chapters");
    rec["structuredTranscription"]["chapters"] = Json::array(
        {Json{{"id", "st_1"}, {"title", "Candidates"}, {"description", "Three were seen."}},
         Json{{"id", "st_2"},
              {"title", "Next steps"},
              {"updates", Json::array({"Offer to the first.", "Feedback to the others."})}}});
  }
  // Failed: one the demo user may retry, one created by another user (no retry for them).
  {
    Json& rec = s.recordings[3];
    rec["status"] = "failed";
    clear_results(rec);
    rec["lastStatusTrackingKey"] = "trk_seed_failed";
    // The last value makes the first poll report a finished, failed summary.
    s.trackings["trk_seed_failed"] = {rec["id"].get<std::string>(), 0, true};
  }
  {
    Json& rec = s.recordings[5];
    rec["status"] = "failed";
    rec["createdBy"] = s.other_id;
    rec["owner"] = Json{{"id", s.other_id}, {"name", "Colin League"}};
    // The flag moves the recording from the demo user's own list to the shared one.
    rec["__shared"] = true;
    clear_results(rec);
  }
  // Shared with me by the colleague.
  for (std::size_t i : {7, 9, 12}) {
    // Changing the creator makes `owns` false for the demo user, who can then read these
    // recordings but not update or delete them.
    s.recordings[i]["createdBy"] = s.other_id;
    s.recordings[i]["owner"] = Json{{"id", s.other_id}, {"name", "Colin League"}};
    s.recordings[i]["__shared"] = true;
  }
}

// The span points into a table that lives as long as the program, so callers may keep it.
std::span<const Route> summary_open_routes() {
  return kOpenRoutes;
}

std::span<const Route> summary_routes() {
  return kRoutes;
}

}  // namespace quorvel::test::local_cloud
