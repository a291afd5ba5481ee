import { describe, expect, it } from "vitest";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { deleteFileById } from "./deleteFileById";
import { deleteFolderById } from "./deleteFolderById";
import { deleteTagById } from "./deleteTagById";
import { listFolders } from "./listFolders";
import { listTags } from "./listTags";
import { postFile } from "./postFile";
import { postFolder } from "./postFolder";
import { postTag } from "./postTag";
import { putFolder } from "./putFolder";
import { putRecordingTags } from "./putRecordingTags";
import { putTag, renameTagPayload } from "./putTag";

const fetchMock = stubFetchPerTest();
const base = () => config().SUMMARY_API_BASE_URL;

const requests = [
  {
    name: "listFolders",
    call: () => listFolders({ key: "q", limit: 10, skip: 0 }),
    method: "GET",
    path: "/folders?key=q&limit=10&skip=0",
    body: undefined,
    failure: "Failed to fetch folders",
  },
  {
    name: "postFolder",
    call: () => postFolder({ name: "Sales" }),
    method: "POST",
    path: "/folders",
    body: { name: "Sales" },
    failure: "Failed to create folder",
  },
  {
    name: "putFolder",
    call: () => putFolder({ folderId: "fld 1", name: "Renamed" }),
    method: "PUT",
    path: "/folders/fld%201",
    body: { name: "Renamed" },
    failure: "Failed to update folder",
  },
  {
    name: "deleteFolderById",
    call: () => deleteFolderById("fld_1"),
    method: "DELETE",
    path: "/folders/fld_1",
    body: undefined,
    failure: "Failed to delete folder",
  },
  {
    name: "postFile",
    call: () => postFile({ recordingId: "r1", folderId: "fld_1" }),
    method: "POST",
    path: "/files",
    body: { recordingId: "r1", folderId: "fld_1" },
    failure: "Failed to create file",
  },
  {
    name: "deleteFileById",
    call: () => deleteFileById("mem_1"),
    method: "DELETE",
    path: "/files/mem_1",
    body: undefined,
    failure: "Failed to delete file",
  },
  {
    name: "listTags",
    call: () => listTags(),
    method: "GET",
    path: "/tags",
    body: undefined,
    failure: "Failed to fetch tags",
  },
  {
    name: "postTag",
    call: () => postTag({ name: "Urgent", color: "red" }),
    method: "POST",
    path: "/tags",
    body: { name: "Urgent", color: "red" },
    failure: "Failed to create tag",
  },
  {
    name: "putTag",
    call: () => putTag({ tagId: "tag_1", payload: { name: "Later", color: "blue" } }),
    method: "PUT",
    path: "/tags/tag_1",
    body: { name: "Later", color: "blue" },
    failure: "Failed to update tag",
  },
  {
    name: "deleteTagById",
    call: () => deleteTagById("tag_1"),
    method: "DELETE",
    path: "/tags/tag_1",
    body: undefined,
    failure: "Failed to delete tag",
  },
  {
    name: "putRecordingTags",
    call: () => putRecordingTags({ recordingId: "r/1", tagIds: ["t1", "t2"] }),
    method: "PUT",
    path: "/recordings/r%2F1/tags",
    body: { tagIds: ["t1", "t2"] },
    failure: "Failed to update recording tags",
  },
];

const sent = () => {
  const [url, init] = fetchMock().mock.calls[0] ?? [];
  const body = typeof init?.body === "string" ? (JSON.parse(init.body) as unknown) : undefined;
  return { url, method: init?.method, body };
};

describe("folder and tag requests", () => {
  it.each(requests)("$name sends $method $path", async ({ call, method, path, body }) => {
    fetchMock().mockResolvedValue(
      new Response(JSON.stringify({ data: { id: "x", name: "X", list: [] } })),
    );
    await call();
    expect(sent()).toEqual({ url: base() + path, method, body });
  });

  // The service's own words are not shown: each request fails with its own text.
  it.each(requests.flatMap((r) => [400, 401, 404, 500].map((status) => ({ ...r, status }))))(
    "$name answered $status fails with $failure",
    async ({ call, failure, status }) => {
      fetchMock().mockResolvedValue(
        new Response(JSON.stringify({ message: "service words", error: "more words" }), {
          status,
        }),
      );
      await expect(call()).rejects.toThrowError(new Error(failure));
    },
  );

  it.each([
    { name: "deleteTagById", call: () => deleteTagById("tag_1") },
    { name: "deleteFolderById", call: () => deleteFolderById("fld_1") },
    { name: "deleteFileById", call: () => deleteFileById("mem_1") },
  ])("$name is done on any 2xx, with or without a JSON body", async ({ call }) => {
    for (const answer of [
      () => new Response(null, { status: 204 }),
      () => new Response("", { status: 200 }),
      () => new Response("Deleted", { status: 200, headers: { "Content-Type": "text/plain" } }),
      () => new Response('{"data":{"id":"x"}}', { status: 202 }),
    ]) {
      fetchMock().mockResolvedValueOnce(answer());
      await expect(call()).resolves.toBeUndefined();
    }
  });

  it.each([
    { name: "putFolder", call: () => putFolder({ folderId: "f", name: "N" }) },
    { name: "postFile", call: () => postFile({ recordingId: "r", folderId: "f" }) },
  ])("$name reads its answer as JSON", async ({ call }) => {
    fetchMock().mockResolvedValue(new Response("done", { status: 200 }));
    await expect(call()).rejects.toThrowError(SyntaxError);
  });

  it("a created tag comes back as the answer's tag; an answer without one is a failure", async () => {
    fetchMock().mockResolvedValueOnce(
      new Response('{"data":{"id":"tag_9","name":"Urgent","color":"red"}}', { status: 201 }),
    );
    await expect(postTag({ name: "Urgent", color: "red" })).resolves.toEqual({
      id: "tag_9",
      name: "Urgent",
      color: "red",
    });
    fetchMock().mockResolvedValueOnce(new Response('{"success":true}', { status: 201 }));
    await expect(postTag({ name: "Urgent", color: "red" })).rejects.toThrowError(
      "Failed to create tag",
    );
  });

  it("an updated tag's answer without a tag resolves with none", async () => {
    fetchMock().mockResolvedValue(new Response('{"success":true}'));
    await expect(putTag({ tagId: "t", payload: { name: "N" } })).resolves.toBeUndefined();
  });
});

describe("renameTagPayload", () => {
  it.each([
    {
      name: "a tag's colour goes with its new name",
      tag: { color: "blue" },
      body: { name: "N", color: "blue" },
    },
    {
      name: "a tone name is kept as it is",
      tag: { color: "Violet" },
      body: { name: "N", color: "Violet" },
    },
    // A colourless tag is not recoloured by its rename.
    { name: "a tag without colour is sent without one", tag: {}, body: { name: "N" } },
  ])("$name", async ({ tag, body }) => {
    await putTag({ tagId: "tag_1", payload: renameTagPayload(tag, "N") });
    expect(sent().body).toStrictEqual(body);
  });
});
