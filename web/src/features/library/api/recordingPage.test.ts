import { describe, expect, it } from "vitest";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { decodePublicRecording, getPublicRecording } from "./getPublicRecording";
import { listAllRecordings } from "./listAllRecordings";
import { listRecordings } from "./listRecordings";
import { listSharedRecordings } from "./listSharedRecordings";
import { decodeRecordingPage } from "./recordingPage";

const fetchMock = stubFetchPerTest();

const recording = { participants: [], file: [] };

describe("decodeRecordingPage", () => {
  it.each([
    {
      name: "a page with its total",
      body: { data: { list: [{ id: "r1" }], metadata: { total: 31 } } },
      page: { items: [{ ...recording, id: "r1" }], total: 31 },
    },
    { name: "no data", body: {}, page: { items: [], total: 0 } },
    { name: "a body that is not an object", body: null, page: { items: [], total: 0 } },
    {
      name: "a list that is not a list and no metadata",
      body: { data: { list: { id: "r1" } } },
      page: { items: [], total: 0 },
    },
    {
      name: "a mistyped total, and entries that are not records",
      body: { data: { list: ["r1", { key: "k" }], metadata: { total: "3" } } },
      page: { items: [{ ...recording, key: "k" }], total: 0 },
    },
  ])("$name", ({ body, page }) => {
    expect(decodeRecordingPage(body)).toStrictEqual(page);
  });
});

describe("list requests", () => {
  it.each([
    { list: listRecordings, path: "/recordings", failure: "Failed to fetch recordings" },
    {
      list: listSharedRecordings,
      path: "/recordings/shared-with-me",
      failure: "Failed to fetch shared recordings",
    },
    { list: listAllRecordings, path: "/recordings/all", failure: "Failed to fetch all recordings" },
  ])("$path answers a page and fails with its own text", async ({ list, path, failure }) => {
    fetchMock().mockResolvedValueOnce(
      new Response('{"data":{"list":[],"metadata":{"total":2}}}', { status: 200 }),
    );
    await expect(list({ limit: 10, skip: 0 })).resolves.toStrictEqual({ items: [], total: 2 });
    expect(fetchMock().mock.calls[0]?.[0]).toBe(
      `${config().SUMMARY_API_BASE_URL}${path}?limit=10&skip=0`,
    );
    fetchMock().mockResolvedValueOnce(new Response("", { status: 500 }));
    await expect(list()).rejects.toThrowError(failure);
  });
});

describe("getPublicRecording", () => {
  it.each([
    { name: "a record", body: { data: { key: "k1" } }, record: { ...recording, key: "k1" } },
    { name: "no data", body: { success: true }, record: null },
    { name: "data that is not a record", body: { data: "k1" }, record: null },
  ])("decodes $name", ({ body, record }) => {
    expect(decodePublicRecording(body)).toStrictEqual(record);
  });

  it("sends the shared key as its own header and fails with the fetch text", async () => {
    fetchMock().mockResolvedValueOnce(new Response('{"data":{"id":"r"}}', { status: 200 }));
    await expect(getPublicRecording("a b")).resolves.toStrictEqual({ ...recording, id: "r" });
    const [url, init] = fetchMock().mock.calls[0] ?? [];
    expect(url).toBe(`${config().SUMMARY_API_BASE_URL}/public/recordings/a%20b`);
    expect(new Headers(init?.headers).get("verify-secret-key")).toBe(
      config().API_VERIFY_SECRET_KEY,
    );
    fetchMock().mockResolvedValueOnce(new Response("", { status: 404 }));
    await expect(getPublicRecording("k")).rejects.toThrowError("Failed to fetch recording");
  });
});
