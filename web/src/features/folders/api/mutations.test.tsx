import { QueryClient, QueryClientProvider, useQuery } from "@tanstack/react-query";
import { act, configure, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../../lib/api/keys";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import type { Recording } from "../../library";
import { useDeleteFolder } from "./deleteFolderById";
import { useFileAssignment } from "./fileAssignment";
import { useFolders } from "./listFolders";
import { useCreateFolder } from "./postFolder";
import { useUpdateFolder } from "./putFolder";
import { useRecordingTags } from "./putRecordingTags";
import { useTags } from "./useTags";

// What happened, in order: requests, analytics events, toasts and list refetches.
const log = vi.hoisted((): string[] => []);

vi.mock("../../../lib/analytics", () => ({
  trackEvent: (name: string, ...properties: unknown[]) =>
    log.push(`event ${name}${properties.length ? " with properties" : ""}`),
}));

vi.mock("../../../components/ui/toast", async (original) =>
  (await import("../../../test/recordedToasts")).recordingToasts(await original<object>(), log),
);

const fetchMock = stubFetchPerTest();
// A loaded machine may take its time; nothing here is a measure of speed.
configure({ asyncUtilTimeout: 60_000 });

const urgent = { id: "t1", name: "Urgent", color: "red" };
const openRecording: Recording = {
  id: "r1",
  key: "k1",
  name: "Weekly",
  participants: ["ann"],
  file: [],
  tags: [urgent],
};

type Answer = () => Response | Promise<Response>;
const json =
  (body: unknown, status = 200) =>
  () =>
    new Response(JSON.stringify(body), { status });

function routeFetch(answers: Record<string, Answer>) {
  fetchMock().mockImplementation(async (input, init) => {
    const path = String(input).slice(config().SUMMARY_API_BASE_URL.length);
    const method = init?.method ?? "GET";
    if (method === "GET" && path === "/tags") {
      log.push("refetch tags");
      return json({ data: [urgent] })();
    }
    log.push(`${method} ${path}`);
    const answer = answers[`${method} ${path}`];
    if (!answer) throw new Error(`unexpected ${method} ${path}`);
    return answer();
  });
}

/** A list fetch that ends a moment after it starts, so a call that waits for it can be told. */
const slowly = (name: string) => async () => {
  log.push(`refetch ${name}`);
  await new Promise((resolve) => setTimeout(resolve, 0));
  log.push(`${name} refetched`);
  return {};
};

function renderMutations() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  client.setQueryData(queryKeys.recording("k1"), openRecording);
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
  const rendered = renderHook(
    () => {
      // A folder page and a recordings page on screen, which the invalidations fetch again.
      useQuery({
        queryKey: queryKeys.foldersPage({ limit: 10, skip: 0 }),
        queryFn: slowly("folders"),
      });
      useQuery({
        queryKey: queryKeys.recordingsPage("all", { limit: 10 }),
        queryFn: slowly("recordings"),
      });
      return {
        ...useCreateFolder(),
        ...useUpdateFolder(),
        ...useDeleteFolder(),
        ...useFileAssignment(),
        ...useTags(),
        ...useRecordingTags(),
      };
    },
    { wrapper },
  );
  return {
    client,
    result: rendered.result,
    openTags: () => client.getQueryData<Recording>(queryKeys.recording("k1"))?.tags,
  };
}

type Hooks = ReturnType<typeof renderMutations>["result"]["current"];

async function run(call: (hooks: Hooks) => Promise<unknown>, answers: Record<string, Answer>) {
  routeFetch(answers);
  const view = renderMutations();
  await waitFor(() => expect(view.result.current.isTagsLoading).toBe(false));
  await waitFor(() => expect(log).toContain("recordings refetched"));
  await waitFor(() => expect(log).toContain("folders refetched"));
  log.length = 0;
  await act(async () => {
    await call(view.result.current).then(
      () => log.push("resolved"),
      (error: Error) => log.push(`rejected ${error.message}`),
    );
  });
  await waitFor(() => expect(view.client.isFetching()).toBe(0));
  return view;
}

beforeEach(() => {
  log.length = 0;
});

describe("folder mutations", () => {
  it.each([
    {
      name: "a created folder is counted, told and on the lists before the call resolves",
      call: (h: Hooks) => h.createFolder({ name: "Sales" }),
      answers: { "POST /folders": json({ data: { id: "f9", name: "Sales" } }, 201) },
      log: [
        "POST /folders",
        "event folder_created",
        "success Folder created / Folder has been created.",
        "refetch folders",
        "folders refetched",
        "resolved",
      ],
    },
    {
      name: "a refused creation",
      call: (h: Hooks) => h.createFolder({ name: "Sales" }),
      answers: { "POST /folders": json({ message: "taken" }, 409) },
      log: [
        "POST /folders",
        "error Failed to create folder / Failed to create folder",
        "rejected Failed to create folder",
      ],
    },
    {
      name: "a rename is told, then folders and then recordings are fetched again",
      call: (h: Hooks) => h.updateFolder({ folderId: "f1", name: "Renamed" }),
      answers: { "PUT /folders/f1": json({ data: { id: "f1" } }) },
      log: [
        "PUT /folders/f1",
        "success Folder renamed / Folder name has been updated.",
        "refetch folders",
        "folders refetched",
        "refetch recordings",
        "recordings refetched",
        "resolved",
      ],
    },
    {
      name: "a refused rename",
      call: (h: Hooks) => h.updateFolder({ folderId: "f1", name: "Renamed" }),
      answers: { "PUT /folders/f1": json({}, 404) },
      log: [
        "PUT /folders/f1",
        "error Failed to rename folder / Failed to update folder",
        "rejected Failed to update folder",
      ],
    },
    {
      name: "a deletion answered without a body",
      call: (h: Hooks) => h.deleteFolder("f1"),
      answers: { "DELETE /folders/f1": () => new Response(null, { status: 204 }) },
      log: [
        "DELETE /folders/f1",
        "success Folder deleted / The folder has been removed.",
        "refetch folders",
        "folders refetched",
        "refetch recordings",
        "recordings refetched",
        "resolved",
      ],
    },
    {
      name: "a refused deletion",
      call: (h: Hooks) => h.deleteFolder("f1"),
      answers: { "DELETE /folders/f1": json({}, 500) },
      log: [
        "DELETE /folders/f1",
        "error Failed to delete folder / Failed to delete folder",
        "rejected Failed to delete folder",
      ],
    },
    {
      name: "an assignment",
      call: (h: Hooks) => h.createFile({ recordingId: "r1", folderId: "f1" }),
      answers: { "POST /files": json({ data: { id: "m1" } }, 201) },
      log: [
        "POST /files",
        "success Assigned to folder / Recording has been added to the folder.",
        "refetch recordings",
        "refetch folders",
        "resolved",
        "recordings refetched",
        "folders refetched",
      ],
    },
    {
      name: "a refused assignment",
      call: (h: Hooks) => h.createFile({ recordingId: "r1", folderId: "f1" }),
      answers: { "POST /files": json({}, 404) },
      log: [
        "POST /files",
        "error Failed to assign / Failed to create file",
        "rejected Failed to create file",
      ],
    },
    {
      name: "a removal from a folder",
      call: (h: Hooks) => h.deleteFile("m1"),
      answers: { "DELETE /files/m1": json({ success: true }) },
      log: [
        "DELETE /files/m1",
        "success Removed from folder / Recording has been removed from the folder.",
        "refetch recordings",
        "resolved",
        "recordings refetched",
      ],
    },
    {
      name: "a refused removal from a folder",
      call: (h: Hooks) => h.deleteFile("m1"),
      answers: { "DELETE /files/m1": json({}, 404) },
      log: [
        "DELETE /files/m1",
        "error Failed to remove / Failed to delete file",
        "rejected Failed to delete file",
      ],
    },
  ])("$name", async ({ call, answers, log: expected }) => {
    await run(call, answers);
    expect(log).toEqual(expected);
  });
});

describe("tag mutations", () => {
  const renamed = { id: "t1", name: "Later", color: "blue" };
  it.each([
    {
      name: "a created tag is counted and the tags fetched again, without a toast",
      call: (h: Hooks) => h.createTag({ name: "New", color: "red" }),
      answers: { "POST /tags": json({ data: { id: "t5", name: "New", color: "red" } }, 201) },
      log: [
        "POST /tags",
        "event tag_created",
        "refetch recordings",
        "resolved",
        "recordings refetched",
      ],
      tagsRefetched: true,
      openTags: [urgent],
    },
    {
      name: "a refused creation",
      call: (h: Hooks) => h.createTag({ name: "New", color: "red" }),
      answers: { "POST /tags": json({}, 400) },
      log: [
        "POST /tags",
        "error Failed to create tag / Failed to create tag",
        "rejected Failed to create tag",
      ],
      tagsRefetched: false,
      openTags: [urgent],
    },
    {
      name: "a change shows on the open recording, then is told",
      call: (h: Hooks) => h.updateTag({ tagId: "t1", payload: { name: "Later", color: "blue" } }),
      answers: { "PUT /tags/t1": json({ data: renamed }) },
      log: [
        "PUT /tags/t1",
        "refetch recordings",
        "success Tag updated / Tag has been renamed successfully.",
        "resolved",
        "recordings refetched",
      ],
      tagsRefetched: true,
      openTags: [renamed],
    },
    {
      name: "a change whose answer holds no tag leaves the open recording as it is",
      call: (h: Hooks) => h.updateTag({ tagId: "t1", payload: { name: "Later" } }),
      answers: { "PUT /tags/t1": json({ success: true }) },
      log: [
        "PUT /tags/t1",
        "refetch recordings",
        "success Tag updated / Tag has been renamed successfully.",
        "resolved",
        "recordings refetched",
      ],
      tagsRefetched: true,
      openTags: [urgent],
    },
    {
      name: "a refused change",
      call: (h: Hooks) => h.updateTag({ tagId: "t1", payload: { name: "Later" } }),
      answers: { "PUT /tags/t1": json({}, 409) },
      log: [
        "PUT /tags/t1",
        "error Failed to update tag / Failed to update tag",
        "rejected Failed to update tag",
      ],
      tagsRefetched: false,
      openTags: [urgent],
    },
    {
      name: "a deletion answered 204 is done and leaves the open recording",
      call: (h: Hooks) => h.deleteTag("t1"),
      answers: { "DELETE /tags/t1": () => new Response(null, { status: 204 }) },
      log: ["DELETE /tags/t1", "refetch recordings", "resolved", "recordings refetched"],
      tagsRefetched: true,
      openTags: [],
    },
    {
      name: "a refused deletion",
      call: (h: Hooks) => h.deleteTag("t1"),
      answers: { "DELETE /tags/t1": json({}, 500) },
      log: [
        "DELETE /tags/t1",
        "error Failed to delete tag / Failed to delete tag",
        "rejected Failed to delete tag",
      ],
      tagsRefetched: false,
      openTags: [urgent],
    },
    {
      name: "a failure without a message",
      call: (h: Hooks) => h.deleteTag("t1"),
      answers: { "DELETE /tags/t1": () => Promise.reject(new Error("")) },
      log: ["DELETE /tags/t1", "error Failed to delete tag / Unknown error occurred", "rejected "],
      tagsRefetched: false,
      openTags: [urgent],
    },
  ])("$name", async ({ call, answers, log: expected, tagsRefetched, openTags }) => {
    const view = await run(call, answers);
    // The tag list's own request starts after the headers are read, so it is not in step.
    if (tagsRefetched) await waitFor(() => expect(log).toContain("refetch tags"));
    else expect(log).not.toContain("refetch tags");
    expect(log.filter((entry) => entry !== "refetch tags")).toEqual(expected);
    expect(view.openTags()).toEqual(openTags);
  });
});

describe("recording tag mutations", () => {
  const client_ = { id: "t2", name: "Client", color: "lightblue" };
  const put = "PUT /recordings/r1/tags";
  it.each([
    {
      name: "a longer list is an added tag",
      call: (h: Hooks) =>
        h.addTag({ recordingId: "r1", currentTagIds: ["t1"], tagIds: ["t1", "t2"] }),
      answer: { data: { id: "r1", tags: [urgent, client_] } },
      toast: "success Tag added / Tag has been added to the recording.",
      openTags: [urgent, client_],
    },
    {
      name: "without the ids before, any tag is an added one",
      call: (h: Hooks) => h.addTag({ recordingId: "r1", tagIds: ["t2"] }),
      answer: { data: { id: "r1", tags: [client_] } },
      toast: "success Tag added / Tag has been added to the recording.",
      openTags: [client_],
    },
    {
      name: "a list as long as before is an updated tag",
      call: (h: Hooks) => h.addTag({ recordingId: "r1", currentTagIds: ["t1"], tagIds: ["t2"] }),
      answer: { data: { id: "r1", tags: [client_] } },
      toast: "success Tag updated / Tag has been updated on the recording.",
      openTags: [client_],
    },
    {
      name: "an answer without tags keeps the open recording's",
      call: (h: Hooks) =>
        h.addTag({ recordingId: "r1", currentTagIds: ["t1"], tagIds: ["t1", "t2"] }),
      answer: { success: true },
      toast: "success Tag added / Tag has been added to the recording.",
      openTags: [urgent],
    },
    {
      name: "a removal",
      call: (h: Hooks) => h.removeTag({ recordingId: "r1", tagIds: [] }),
      answer: { data: { id: "r1", tags: [] } },
      toast: "success Tag removed / Tag has been removed from the recording.",
      openTags: [],
    },
  ])("$name", async ({ call, answer, toast, openTags }) => {
    const view = await run(call, { [put]: json(answer) });
    expect(log).toEqual([put, toast, "refetch recordings", "resolved", "recordings refetched"]);
    expect(view.openTags()).toEqual(openTags);
  });

  it.each([
    {
      call: (h: Hooks) => h.addTag({ recordingId: "r1", tagIds: ["t1", "t2"] }),
      toast: "error Failed to add tag / Failed to update recording tags",
    },
    {
      call: (h: Hooks) => h.removeTag({ recordingId: "r1", tagIds: [] }),
      toast: "error Failed to remove tag / Failed to update recording tags",
    },
  ])("a refusal says $toast", async ({ call, toast }) => {
    const view = await run(call, { [put]: json({}, 404) });
    expect(log).toEqual([put, toast, "rejected Failed to update recording tags"]);
    expect(view.openTags()).toEqual([urgent]);
  });
});

describe("useFolders", () => {
  it("pages by the picker's index and keeps the page shown while the next loads", async () => {
    let release: (r: Response) => void = () => {};
    fetchMock()
      .mockResolvedValueOnce(
        new Response(JSON.stringify({ data: { list: [{ id: "a" }], metadata: { total: 11 } } })),
      )
      .mockImplementationOnce(() => new Promise<Response>((resolve) => (release = resolve)));
    const client = new QueryClient();
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={client}>{children}</QueryClientProvider>
    );
    const { result, rerender } = renderHook(
      ({ pageIndex }) =>
        useFolders({
          key: "",
          level: 0,
          sortKey: "createdAt",
          sortType: "DESC",
          pageIndex,
          pageSize: 10,
        }),
      { wrapper, initialProps: { pageIndex: 0 } },
    );
    await waitFor(() => expect(result.current.data?.total).toBe(11));
    rerender({ pageIndex: 1 });
    await waitFor(() => expect(fetchMock()).toHaveBeenCalledTimes(2));
    expect(result.current.data?.items).toEqual([{ id: "a", name: "", parentId: null }]);
    expect(String(fetchMock().mock.calls[1]?.[0])).toBe(
      `${config().SUMMARY_API_BASE_URL}/folders?limit=10&skip=10&level=0&sortType=DESC`,
    );
    release(
      new Response(JSON.stringify({ data: { list: [{ id: "b" }], metadata: { total: 11 } } })),
    );
    await waitFor(() => expect(result.current.data?.items[0]?.id).toBe("b"));
    expect(
      client.getQueryData(
        queryKeys.foldersPage({
          limit: 10,
          skip: 10,
          key: "",
          level: 0,
          sortKey: "createdAt",
          sortType: "DESC",
        }),
      ),
    ).toBeDefined();
  });
});
