import { QueryClient } from "@tanstack/react-query";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { TOAST_EVENT, type ToastInput } from "../../components/ui/toast";
import { queryKeys } from "../../lib/api/keys";
import { config } from "../../lib/settings";
import { stubFetchPerTest } from "../../test/fetchStub";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { runFileUpload, runLinkUpload, type UploadOutcome } from "./runUpload";
import { uploadErrorInfoOf } from "./uploadErrors";

const SUMMARY = config().SUMMARY_API_BASE_URL;

/** What one send of the file does once it went out. */
type Script = (xhr: FakeXhr) => void;

/** A stand-in for the web view's request object: each send plays the next script. */
class FakeXhr {
  static made: FakeXhr[] = [];
  static scripts: Script[] = [];
  method = "";
  url = "";
  headers: Record<string, string> = {};
  body: unknown;
  timeout = 0;
  status = 0;
  responseText = "";
  contentType: string | null = null;
  upload: {
    onprogress: ((event: ProgressEvent) => void) | null;
    onload: (() => void) | null;
  } = { onprogress: null, onload: null };
  onload: (() => void) | null = null;
  onerror: (() => void) | null = null;
  ontimeout: (() => void) | null = null;
  onabort: (() => void) | null = null;

  constructor() {
    FakeXhr.made.push(this);
  }
  open(method: string, url: string) {
    this.method = method;
    this.url = url;
  }
  setRequestHeader(name: string, value: string) {
    this.headers[name] = value;
  }
  getResponseHeader(name: string) {
    return name.toLowerCase() === "content-type" ? this.contentType : null;
  }
  send(body: unknown) {
    this.body = body;
    const script = FakeXhr.scripts.shift();
    if (!script) throw new Error("no script for this send");
    setTimeout(() => script(this), 0);
  }

  progress(loaded: number, total: number) {
    this.upload.onprogress?.({ lengthComputable: true, loaded, total } as ProgressEvent);
  }
  sendAll() {
    this.progress(50, 100);
    this.progress(100, 100);
    this.upload.onload?.();
  }
  answer(status: number, text: string, contentType: string | null = "application/json") {
    this.status = status;
    this.responseText = text;
    this.contentType = contentType;
    this.onload?.();
  }
}

const sent =
  (status: number, text: string, contentType?: string | null): Script =>
  (xhr) => {
    xhr.sendAll();
    xhr.answer(status, text, contentType);
  };
const accepted = (trackingKey: string) =>
  sent(201, JSON.stringify({ data: { statusConvert: { isConverting: true, trackingKey } } }));

const fetchMock = stubFetchPerTest();
let bridge: FakeBridge;
let toasts: ToastInput[];
let client: QueryClient;
const onToast = (event: Event) => toasts.push((event as CustomEvent<ToastInput>).detail);

beforeEach(() => {
  FakeXhr.made = [];
  FakeXhr.scripts = [];
  vi.stubGlobal("XMLHttpRequest", FakeXhr);
  bridge = installFakeBridge({
    get_auth_headers: () => ({ "Content-Type": "application/json", Authorization: "Bearer old" }),
    refresh_auth_and_get_headers: () => ({
      "Content-Type": "application/json",
      Authorization: "Bearer new",
    }),
  });
  toasts = [];
  window.addEventListener(TOAST_EVENT, onToast);
  client = new QueryClient();
  // The summary watch of an accepted upload asks once at once: not finished yet.
  fetchMock().mockImplementation(
    async () => new Response(JSON.stringify({ data: { finished: false } }), { status: 200 }),
  );
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
});

afterEach(() => {
  window.removeEventListener(TOAST_EVENT, onToast);
});

const meeting = () => new File([new Uint8Array(600_000)], "standup.wav", { type: "audio/wav" });

const ACCEPTED_TEXT =
  "Your summary is being processed. You'll see the recording on your dashboard within a few seconds.";
const UNTRACKED_TEXT =
  "The summary service received your upload. The recording will appear on your dashboard once it has been processed.";

function stopWatch(outcome: UploadOutcome) {
  if (outcome.status === "accepted") outcome.watch.stop();
}

describe("file upload outcomes", () => {
  it.each<{ name: string; scripts: Script[]; outcome: string; toast: ToastInput; sends?: number }>([
    {
      name: "a 2xx with a tracking key",
      scripts: [accepted("tk-1")],
      outcome: "accepted",
      toast: { type: "success", title: "File uploaded", description: ACCEPTED_TEXT },
    },
    {
      name: "a 2xx without a tracking key says uploaded, not completed",
      scripts: [sent(200, JSON.stringify({ data: { statusConvert: { trackingKey: "" } } }))],
      outcome: "uploaded",
      toast: { type: "success", title: "File uploaded", description: UNTRACKED_TEXT },
    },
    {
      name: "a 2xx whose body is not JSON says uploaded",
      scripts: [sent(200, "OK", "text/plain")],
      outcome: "uploaded",
      toast: { type: "success", title: "File uploaded", description: UNTRACKED_TEXT },
    },
    {
      name: "a 413 with SUM003",
      scripts: [sent(413, JSON.stringify({ message: "Too large", code: "SUM003" }))],
      outcome: "failed",
      toast: {
        type: "error",
        title: "File Too Large",
        description:
          "The file you are trying to upload exceeds the maximum allowed size of 5GB. Please try uploading a smaller file, or compress the file before uploading. The maximum file size is 5GB.",
      },
    },
    {
      name: "a 413 without a code",
      scripts: [sent(413, "Request Entity Too Large", "text/html")],
      outcome: "failed",
      toast: {
        type: "error",
        title: "File Too Large",
        description:
          "The file you're trying to upload exceeds the maximum allowed size. Please try uploading a smaller file, or compress the file before uploading.",
      },
    },
    {
      name: "a 504 Gateway Timeout is a failure",
      scripts: [sent(504, "Gateway Timeout", "text/plain")],
      outcome: "failed",
      toast: {
        type: "error",
        title: "Server Error",
        description:
          "The server is experiencing issues. Please try again later. This is a temporary issue on our end. Please wait a few minutes and try again. If the problem persists, please contact support.",
      },
    },
    {
      name: "a transport failure (WebKit's Load failed)",
      scripts: [(xhr) => xhr.onerror?.()],
      outcome: "failed",
      toast: {
        type: "error",
        title: "Connection Error",
        description:
          "Unable to connect to the server. Please check your internet connection. Please check your internet connection and try again. If the problem persists, the server may be temporarily unavailable.",
      },
    },
    {
      name: "a time-out before the whole file went out is a failure",
      scripts: [
        (xhr) => {
          xhr.progress(40, 100);
          xhr.ontimeout?.();
        },
      ],
      outcome: "failed",
      toast: {
        type: "error",
        title: "Upload Timed Out",
        description:
          "The file could not be sent within 30 minutes, so the upload was stopped. Please check your internet connection and try again, or upload a smaller file.",
      },
    },
    {
      name: "a time-out after the whole file went out leaves the outcome unknown",
      scripts: [
        (xhr) => {
          xhr.sendAll();
          xhr.ontimeout?.();
        },
      ],
      outcome: "failed",
      toast: {
        type: "info",
        title: "Upload Outcome Unknown",
        description:
          "Your upload was sent, but the server did not answer in time, so we cannot tell whether it was accepted. If the recording does not appear on your dashboard soon, please upload it again.",
      },
    },
    {
      name: "an abort",
      scripts: [(xhr) => xhr.onabort?.()],
      outcome: "failed",
      toast: {
        type: "error",
        title: "Upload Failed",
        description:
          "Failed to upload the file. Please try again. Please check your internet connection and try again. If the problem persists, please contact support.",
      },
    },
    {
      name: "a 401 takes the refresh and the resend is accepted",
      scripts: [sent(401, '{"message":"jwt expired"}'), accepted("tk-2")],
      outcome: "accepted",
      toast: { type: "success", title: "File uploaded", description: ACCEPTED_TEXT },
      sends: 2,
    },
    {
      name: "a second 401 is an authentication failure",
      scripts: [sent(401, "{}"), sent(401, '{"message":"Unauthorized"}')],
      outcome: "failed",
      toast: {
        type: "error",
        title: "Authentication Error",
        description:
          "Your session has expired or you don't have permission to perform this action. Please log out and log back in, then try uploading again.",
      },
      sends: 2,
    },
  ])("$name", async ({ scripts, outcome, toast, sends = 1 }) => {
    FakeXhr.scripts = [...scripts];
    const onError = vi.fn();
    const onUploadAccepted = vi.fn();
    const result = await runFileUpload(meeting(), {
      onError,
      onUploadAccepted,
      queryClient: client,
    });
    stopWatch(result);
    expect(result.status).toBe(outcome);
    expect(toasts).toStrictEqual([toast]);
    expect(FakeXhr.made).toHaveLength(sends);
    expect(onError).toHaveBeenCalledTimes(outcome === "failed" ? 1 : 0);
    if (outcome === "failed") {
      expect(uploadErrorInfoOf(onError.mock.calls[0]?.[0])?.title).toBe(toast.title);
    }
    expect(onUploadAccepted).toHaveBeenCalledTimes(outcome === "accepted" ? 1 : 0);
  });

  it("sends the form with the authorised headers but no Content-Type, and reports progress", async () => {
    FakeXhr.scripts = [accepted("tk-3")];
    const file = meeting();
    const progress: number[] = [];
    const invalidate = vi.spyOn(client, "invalidateQueries");
    const result = await runFileUpload(file, {
      queryClient: client,
      onUploadProgress: (percent) => progress.push(percent),
    });
    stopWatch(result);
    const xhr = FakeXhr.made[0]!;
    expect([xhr.method, xhr.url, xhr.timeout]).toEqual(["POST", `${SUMMARY}/summary`, 1_800_000]);
    expect(xhr.headers).toStrictEqual({
      "verify-secret-key": config().API_VERIFY_SECRET_KEY,
      Authorization: "Bearer old",
    });
    const form = xhr.body as FormData;
    expect(form.getAll("file")).toHaveLength(1);
    expect((form.get("file") as File).name).toBe("standup.wav");
    expect((form.get("file") as File).size).toBe(file.size);
    expect(progress).toEqual([50, 100, 100]);
    expect(result).toMatchObject({ status: "accepted", trackingKey: "tk-3" });
    expect(invalidate).toHaveBeenCalledWith({ queryKey: queryKeys.recordings() });
  });

  it("resends the same file from the same form with the refreshed token, once", async () => {
    FakeXhr.scripts = [sent(401, "{}"), accepted("tk-4")];
    const result = await runFileUpload(meeting(), { queryClient: client });
    stopWatch(result);
    const [first, second] = FakeXhr.made;
    expect(second!.headers.Authorization).toBe("Bearer new");
    expect(second!.headers).not.toHaveProperty("Content-Type");
    // The form refers to the File itself: nothing of it was copied for the resend.
    expect(second!.body).toBe(first!.body);
    expect((second!.body as FormData).get("file")).toBeInstanceOf(File);
    expect(
      bridge.invoke.mock.calls.filter(([cmd]) => cmd === "refresh_auth_and_get_headers"),
    ).toHaveLength(1);
  });

  it("a failed refresh sends nothing more and says authentication", async () => {
    bridge.answer({
      get_auth_headers: () => ({ Authorization: "Bearer old" }),
      refresh_auth_and_get_headers: () => {
        throw "Session expired. Please log in again.";
      },
    });
    FakeXhr.scripts = [sent(401, '{"message":"jwt expired"}')];
    const result = await runFileUpload(meeting(), { queryClient: client });
    expect(result.status).toBe("failed");
    expect(FakeXhr.made).toHaveLength(1);
    expect(toasts[0]?.title).toBe("Authentication Error");
  });
});

describe("link upload outcomes", () => {
  const answer = (status: number, body: string, type = "application/json") =>
    fetchMock().mockResolvedValueOnce(
      new Response(body, { status, headers: { "Content-Type": type } }),
    );

  it.each<{ name: string; act: () => void; outcome: string; toast: Partial<ToastInput> }>([
    {
      name: "a 2xx with a tracking key",
      act: () => answer(201, '{"data":{"trackingKey":"tk-l"}}'),
      outcome: "accepted",
      toast: { type: "success", title: "Link submitted", description: ACCEPTED_TEXT },
    },
    {
      name: "a 2xx without a tracking key says submitted, not completed",
      act: () => answer(200, '{"data":{}}'),
      outcome: "uploaded",
      toast: { type: "success", title: "Link submitted", description: UNTRACKED_TEXT },
    },
    {
      name: "WebKit's Load failed is a connection failure",
      act: () => fetchMock().mockRejectedValueOnce(new TypeError("Load failed")),
      outcome: "failed",
      toast: { type: "error", title: "Connection Error" },
    },
    {
      name: "HTTP 504 Gateway Timeout is a server failure",
      act: () => answer(504, "Gateway Timeout", "text/plain"),
      outcome: "failed",
      toast: { type: "error", title: "Server Error" },
    },
    {
      name: "SUM004 takes the link's suggestion",
      act: () => answer(400, '{"message":"Bad link","code":"SUM004"}'),
      outcome: "failed",
      toast: {
        type: "error",
        title: "Invalid Google Drive Link",
        description:
          "The provided Google Drive file link is invalid or inaccessible. Please check that the Google Drive link is correct, publicly accessible, and the file exists. Make sure the link is a direct download link or a shareable link with proper permissions.",
      },
    },
    {
      name: "a 404 is an inaccessible URL",
      act: () => answer(404, "Not found", "text/plain"),
      outcome: "failed",
      toast: { type: "error", title: "Invalid or Inaccessible URL" },
    },
  ])("$name", async ({ act, outcome, toast }) => {
    act();
    const result = await runLinkUpload("  https://drive.example/file/1  ", { queryClient: client });
    stopWatch(result);
    expect(result.status).toBe(outcome);
    expect(toasts).toHaveLength(1);
    expect(toasts[0]).toMatchObject(toast);
    const [url, init] = fetchMock().mock.calls[0]!;
    expect(url).toBe(`${SUMMARY}/summary/link`);
    expect(init?.body).toBe('{"link":"https://drive.example/file/1"}');
  });

  it("a time-out after 30 minutes leaves the outcome unknown", async () => {
    vi.useFakeTimers();
    fetchMock().mockImplementationOnce(
      (_url, init) =>
        new Promise((_resolve, reject) =>
          init?.signal?.addEventListener("abort", () =>
            reject(new DOMException("aborted", "AbortError")),
          ),
        ),
    );
    const pending = runLinkUpload("https://drive.example/f", { queryClient: client });
    await vi.advanceTimersByTimeAsync(1_800_001);
    const result = await pending;
    expect(result.status).toBe("failed");
    expect(toasts).toStrictEqual([
      expect.objectContaining({ type: "info", title: "Upload Outcome Unknown" }),
    ]);
  });

  it("a 401 takes the REST client's one refresh and resend", async () => {
    answer(401, '{"message":"jwt expired"}');
    answer(201, '{"data":{"trackingKey":"tk-r"}}');
    const result = await runLinkUpload("https://drive.example/f", { queryClient: client });
    stopWatch(result);
    expect(result).toMatchObject({ status: "accepted", trackingKey: "tk-r" });
    const linkCalls = fetchMock().mock.calls.filter(([url]) =>
      String(url).endsWith("/summary/link"),
    );
    expect(linkCalls).toHaveLength(2);
    expect(new Headers(linkCalls[1]![1]?.headers).get("Authorization")).toBe("Bearer new");
  });
});

describe("an accepted upload's placeholder", () => {
  const firstPage = queryKeys.recordingsPage("all", {
    limit: 10,
    skip: 0,
    key: "",
    sortKey: "createdAt",
    sortType: "desc",
  });
  const listed = {
    id: "r1",
    status: "completed",
    file: [],
    participants: [],
    title: "r1",
    description: "",
    dateLabel: "",
    timeLabel: "",
  };
  const shownIds = () =>
    client.getQueryData<{ items: { id?: unknown }[] }>(firstPage)?.items.map((item) => item.id);

  it.each([
    { name: "stays while the summary runs", status: 200, end: undefined, ids: ["tk-9", "r1"] },
    {
      name: "goes when the service does not know the tracking key",
      status: 404,
      end: "not_found",
      ids: ["r1"],
    },
  ])("$name", async ({ status, end, ids }) => {
    client.setQueryData(firstPage, { items: [listed], total: 1 });
    fetchMock().mockImplementation(
      async () =>
        new Response(JSON.stringify({ data: { finished: false } }), {
          status,
          headers: { "Content-Type": "application/json" },
        }),
    );
    FakeXhr.scripts = [accepted("tk-9")];
    const outcome = await runFileUpload(meeting(), { queryClient: client });
    expect(outcome.status).toBe("accepted");
    if (outcome.status !== "accepted") return;
    if (end) {
      expect(await outcome.watch.ended).toBe(end);
      await Promise.resolve();
    } else {
      await vi.waitFor(() => expect(fetchMock()).toHaveBeenCalled());
    }
    expect(shownIds()).toEqual(ids);
    const placeholder = client.getQueryData<{ items: { title?: string }[] }>(firstPage)?.items[0];
    if (!end) expect(placeholder?.title).toBe("standup.wav");
    stopWatch(outcome);
  });
});
