// Folders, the memberships that put recordings into them (the service calls them files), and
// tags, all under the summary service.
#include <httplib.h>

#include <algorithm>

#include "fakes/local_cloud/services.hpp"

namespace quorvel::test::local_cloud {
namespace {

// Items must already hold an "id", since the const operator[] may not be used on a missing key. No
// match gives end(), so callers compare before they use the iterator, and it goes stale once the
// vector grows or shrinks.
std::vector<Json>::iterator find_by_id(std::vector<Json>& items, const std::string& id) {
  return std::find_if(items.begin(), items.end(), [&](const Json& x) { return x["id"] == id; });
}

// Filters work on a copy, so the stored folders stay whole. list_page then searches, sorts and
// cuts what is left.
Reply list_folders(CloudState& s, const Call& c) {
  std::vector<Json> items = s.folders;
  const std::string level = c.query("level");
  const std::string parent = c.query("parentId");
  if (!level.empty()) {
    // The level is compared as text and a folder without one counts as 0. On the seeded folders
    // "1" leaves only Q3 planning, while "01" matches none.
    std::erase_if(items,
                  [&](const Json& f) { return std::to_string(f.value("level", 0)) != level; });
  }
  if (!parent.empty()) {
    // A folder without a parent yields the empty text here, which cannot equal the non-empty
    // parent asked for, so top folders drop out.
    std::erase_if(items,
                  [&](const Json& f) { return f.value("parentId", std::string()) != parent; });
  }
  return list_page(items, c);
}

// The new folder is stored at level 0 without a parentId, so a list filtered by parent leaves it
// out.
Reply create_folder(CloudState& s, const Call& c) {
  const std::string name = text_of(c.body, "name");
  if (name.empty()) return fail(400, "A folder needs a name", "FOLDER002");
  // One reading of the clock serves both dates, so a folder never renamed has createdAt equal to
  // updatedAt.
  const std::string now = now_date();
  Json f{
      {"id", s.next("fld_")}, {"name", name}, {"level", 0}, {"createdAt", now}, {"updatedAt", now}};
  s.folders.push_back(f);
  return json_reply(201, Json{{"success", true}, {"data", f}});
}

Reply rename_folder(CloudState& s, const Call& c) {
  auto it = find_by_id(s.folders, c.param("id"));
  if (it == s.folders.end()) return fail(404, "Folder not found", "FOLDER001");
  (*it)["name"] = text_of(c.body, "name");
  (*it)["updatedAt"] = now_date();
  // A membership names its folder as it is now: the copies follow the rename.
  for (auto& r : s.recordings) {
    for (auto& m : r["file"]) {
      // The whole folder is copied again, so the new updatedAt arrives with the name. The
      // membership's own id stays, and remove_from_folder still finds it.
      if (m["folder"]["id"] == (*it)["id"]) m["folder"] = *it;
    }
  }
  return ok(*it);
}

Reply delete_folder(CloudState& s, const Call& c) {
  auto it = find_by_id(s.folders, c.param("id"));
  if (it == s.folders.end()) return fail(404, "Folder not found", "FOLDER001");
  // The id is copied first because erase leaves the iterator unusable, and the loop below still
  // compares against it.
  const std::string id = (*it)["id"];
  s.folders.erase(it);
  for (auto& r : s.recordings) {
    // get_ref throws unless "file" really is an array, so a recording in no folder must carry an
    // empty array rather than lack the member.
    std::erase_if(r["file"].get_ref<Json::array_t&>(),
                  [&](const Json& m) { return m["folder"]["id"] == id; });
  }
  return ok(Json{{"success", true}});
}

// Any other folder path: an unknown folder says so.
Reply other_folder_path(CloudState& s, const Call& c) {
  // The "*" also matches a bare "folders", which leaves rest empty, so that is tested before
  // rest[0] is read. For "folders/fld_team_02/x" the first segment is a known folder and the plain
  // 404 follows.
  if (c.rest.empty() || find_by_id(s.folders, c.rest[0]) == s.folders.end()) {
    return fail(404, "Folder not found", "FOLDER001");
  }
  return fail(404, "Not found");
}

// Puts a full copy of the folder into the recording's "file" list. rename_folder and delete_folder
// must therefore visit the recordings as well as the folder list.
Reply add_to_folder(CloudState& s, const Call& c) {
  // The recording is looked up first, so a request with both ids unknown answers REC002, not
  // FOLDER001.
  Json* rec = s.recording_by_id(text_of(c.body, "recordingId"));
  if (!rec) return fail(404, "Recording not found", "REC002");
  auto f = find_by_id(s.folders, text_of(c.body, "folderId"));
  if (f == s.folders.end()) return fail(404, "Folder not found", "FOLDER001");
  Json m{{"id", s.next("mem_")}, {"folder", *f}};
  (*rec)["file"].push_back(m);
  return json_reply(201, Json{{"success", true}, {"data", m}});
}

// The id in the path is the membership's, as add_to_folder returned it, not the folder's or the
// recording's.
Reply remove_from_folder(CloudState& s, const Call& c) {
  for (auto& r : s.recordings) {
    auto& list = r["file"].get_ref<Json::array_t&>();
    // erase_if reports nothing the loop uses, so a changed size is the sign that this recording
    // held the membership, and the search stops there.
    const auto before = list.size();
    std::erase_if(list, [&](const Json& m) { return m["id"] == c.param("id"); });
    if (list.size() != before) return ok(Json{{"success", true}});
  }
  return fail(404, "File not found", "FILE001");
}

// Tags go out as a plain array in data, without the list and metadata members that list_page gives
// folders.
Reply list_tags(CloudState& s, const Call&) {
  return ok(s.tags);
}

Reply create_tag(CloudState& s, const Call& c) {
  const std::string name = text_of(c.body, "name");
  if (name.empty()) return fail(400, "A tag needs a name", "TAG002");
  Json t{{"id", s.next("tag_")}, {"name", name}, {"color", text_of(c.body, "color")}};
  s.tags.push_back(t);
  return json_reply(201, Json{{"success", true}, {"data", t}});
}

// Name and colour change independently: an absent, empty or non-text member keeps the old value,
// so {"color": "red"} leaves the name alone.
Reply update_tag(CloudState& s, const Call& c) {
  auto it = find_by_id(s.tags, c.param("id"));
  if (it == s.tags.end()) return fail(404, "Tag not found", "TAG001");
  if (!text_of(c.body, "name").empty()) (*it)["name"] = text_of(c.body, "name");
  if (!text_of(c.body, "color").empty()) (*it)["color"] = text_of(c.body, "color");
  // A recording's tags are copies with the tag's name and colour: they follow the change.
  for (auto& r : s.recordings) {
    for (auto& t : r["tags"]) {
      if (t["id"] == (*it)["id"]) t = *it;
    }
  }
  return ok(*it);
}

Reply delete_tag(CloudState& s, const Call& c) {
  auto it = find_by_id(s.tags, c.param("id"));
  if (it == s.tags.end()) return fail(404, "Tag not found", "TAG001");
  // A copy outlives the erase below; it supplies the id for clearing the recordings and is also
  // the reply.
  const Json gone = *it;
  s.tags.erase(it);
  for (auto& r : s.recordings) {
    std::erase_if(r["tags"].get_ref<Json::array_t&>(),
                  [&](const Json& t) { return t["id"] == gone["id"]; });
  }
  return ok(gone);
}

Reply other_tag_path(CloudState& s, const Call& c) {
  if (c.rest.empty() || find_by_id(s.tags, c.rest[0]) == s.tags.end()) {
    return fail(404, "Tag not found", "TAG001");
  }
  return fail(404, "Not found");
}

// Replaces the recording's whole tag list, so an empty tagIds removes all its tags. The tags are
// gathered in a separate array first, and an unknown id therefore answers 404 with the recording
// unchanged.
Reply set_recording_tags(CloudState& s, const Call& c) {
  Json* rec = s.recording_by_id(c.param("id"));
  if (!rec) return fail(404, "Recording not found", "REC002");
  const Json& b = c.body;
  // The order matters: the body is const, so "tagIds" may be read only once it is known to exist.
  if (!b.is_object() || !b.contains("tagIds") || !b["tagIds"].is_array()) {
    return fail(400, "tagIds must be an array");
  }
  Json chosen = Json::array();
  for (const auto& id : b["tagIds"]) {
    // The id is compared as JSON rather than text, so a number or null in tagIds matches no tag
    // and ends in the 404 instead of throwing.
    auto it =
        std::find_if(s.tags.begin(), s.tags.end(), [&](const Json& t) { return t["id"] == id; });
    if (it == s.tags.end()) return fail(404, "Tag not found", "TAG001");
    chosen.push_back(*it);
  }
  (*rec)["tags"] = chosen;
  return ok(visible(*rec));
}

// The first match wins, so each "*" row follows the named rows of its group. Placed earlier, it
// would answer for them with a 404.
constexpr Route kRoutes[] = {
    {"GET", "folders", list_folders},
    {"POST", "folders", create_folder},
    {"PUT", "folders/:id", rename_folder},
    {"DELETE", "folders/:id", delete_folder},
    {"*", "folders/*", other_folder_path},
    {"POST", "files", add_to_folder},
    {"DELETE", "files/:id", remove_from_folder},
    {"GET", "tags", list_tags},
    {"POST", "tags", create_tag},
    {"PUT", "tags/:id", update_tag},
    {"DELETE", "tags/:id", delete_tag},
    {"*", "tags/*", other_tag_path},
    {"PUT", "recordings/:id/tags", set_recording_tags},
};

}  // namespace

// Dates derive from the day offset: day 2 gives a folder created 2026-01-03 at 09:00 and updated
// 2026-01-06 at 16:30.
void seed_folders_and_tags(CloudState& s) {
  auto folder = [](const char* id, const char* name, int level, int day) {
    return Json{{"id", id},
                {"name", name},
                {"level", level},
                {"createdAt", seeded_date(day, 9, 0)},
                {"updatedAt", seeded_date(day + 3, 16, 30)}};
  };
  s.folders = {folder("fld_sales_01", "Sales calls", 0, 0),
               folder("fld_team_02", "Team syncs", 0, 1), folder("fld_q3_03", "Q3 planning", 1, 2)};
  // Index 2 is Q3 planning, the level 1 folder; its parent is Team syncs, so reordering the list
  // above means changing this line.
  s.folders[2]["parentId"] = "fld_team_02";
  // Two colours of the interface's palette and a tone name it lacks, which it shows its own way.
  s.tags = {Json{{"id", "tag_urgent_1"}, {"name", "Urgent"}, {"color", "red"}},
            Json{{"id", "tag_client_2"}, {"name", "Client"}, {"color", "lightblue"}},
            Json{{"id", "tag_idea_3"}, {"name", "Idea"}, {"color", "violet"}}};
}

std::span<const Route> folders_and_tags_routes() {
  return kRoutes;
}

}  // namespace quorvel::test::local_cloud
