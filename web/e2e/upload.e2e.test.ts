// The upload screen against intercepted REST answers in the local stand-in's shapes: the toasts
// of each outcome, the leave guard while an upload runs, and the summary's watch.
import { describe, expect, it } from "vitest";
import { listHandlers, recording, signedInPage, trackingStatus } from "./fixtures";
import {
  aborted,
  held,
  servicePath,
  type ApiAnswer,
  type ApiHandler,
  type TestPage,
} from "./harness";
import { browserSuite } from "./suite";

const suite = browserSuite();

const UPLOAD = `POST ${servicePath("SUMMARY_API_BASE_URL", "/summary")}`;
const UPLOAD_LINK = `POST ${servicePath("SUMMARY_API_BASE_URL", "/summary/link")}`;
const statusPath = (key: string) =>
  `GET ${servicePath("SUMMARY_API_BASE_URL", `/status-tracking/${key}`)}`;

/** The stand-in's answers: `{ success, data }`, and failures with their message and code. */
const fileAccepted = (trackingKey: string): ApiAnswer => ({
  body: {
    success: true,
    data: { statusConvert: { isConverting: true, trackingKey }, recordingId: "rec_9" },
  },
});
const linkAccepted = (trackingKey: string): ApiAnswer => ({
  body: {
    success: true,
    data: { trackingKey, statusConvert: { isConverting: true, trackingKey } },
  },
});
const failure = (status: number, message: string, code?: string): ApiAnswer => ({
  status,
  body: { success: false, statusCode: status, message, error: message, ...(code ? { code } : {}) },
});
const running = { success: false, finished: false, inProgress: true, progress: 40 };
const done = { success: true, finished: true, inProgress: false, progress: 100 };
const failed = { success: false, finished: true, inProgress: false, progress: 100 };

interface SeenToast {
  title: string;
  description?: string;
  type?: string;
}

declare global {
  interface Window {
    __toasts: SeenToast[];
  }
}

/** Every toast the page asks for, kept past its few seconds on screen. */
function recordToasts() {
  window.__toasts = [];
  window.addEventListener("qai-toast", (event) =>
    window.__toasts.push((event as CustomEvent<SeenToast>).detail),
  );
}

/** The upload screen, reached from the dashboard by its link when `byLink` (so back stays in the app). */
async function openUpload(
  handlers: Record<string, ApiHandler>,
  init?: () => void,
  { byLink = false } = {},
) {
  const t = await suite.open({ ...signedInPage, ...handlers }, { tokens: { accessToken: "acc" } });
  await t.context.addInitScript(recordToasts);
  if (init) await t.context.addInitScript(init);
  await t.page.clock.install();
  if (byLink) {
    await t.page.goto(`${suite.origin}/dashboard`);
    await t.page.getByRole("link", { name: "Upload Past Meeting" }).first().click();
  } else {
    await t.page.goto(`${suite.origin}/upload`);
  }
  await expect
    .poll(() => t.page.getByTestId("page-title").textContent())
    .toBe("Upload Past Meeting");
  return t;
}

const toasts = (t: TestPage) => t.page.evaluate(() => window.__toasts);
const toastsOf = async (t: TestPage) =>
  (await toasts(t)).map((toast) => [toast.type ?? "", toast.title]);

const MIN_BYTES = 512_000;
async function chooseFile(t: TestPage, name = "standup.wav", size = MIN_BYTES) {
  await t.page.getByTestId("upload-file-input").setInputFiles({
    name,
    mimeType: "audio/wav",
    buffer: Buffer.alloc(size, 7),
  });
}
async function uploadFile(t: TestPage, name?: string, size?: number) {
  await chooseFile(t, name, size);
  await t.page.getByRole("button", { name: "Summarize Meeting" }).click();
}
async function uploadLink(t: TestPage, link = "https://files.example/standup.mp4") {
  await t.page.getByPlaceholder("https://example.com/recordings/meeting.mp4").fill(link);
  await t.page.getByRole("button", { name: "Upload from URL" }).click();
}
const requestsTo = (t: TestPage, key: string) =>
  t.api.filter((r) => `${r.method} ${r.path.split("?")[0]}` === key);

describe("the upload's toasts", () => {
  it.each([
    {
      name: "a file whose summary completes",
      handlers: { [UPLOAD]: () => fileAccepted("trk_1"), ...trackingStatus("trk_1", done) },
      send: (t: TestPage) => uploadFile(t),
      shown: [
        ["info", "Uploading file..."],
        ["success", "File uploaded"],
        ["success", "Summary completed"],
      ],
    },
    {
      name: "a link whose summary fails",
      handlers: { [UPLOAD_LINK]: () => linkAccepted("trk_2"), ...trackingStatus("trk_2", failed) },
      send: (t: TestPage) => uploadLink(t),
      shown: [
        ["info", "Uploading link..."],
        ["success", "Link submitted"],
        ["error", "Summary failed"],
      ],
    },
    {
      name: "an answer without a tracking key: uploaded, nothing followed",
      handlers: { [UPLOAD]: () => ({ body: { success: true, data: {} } }) },
      send: (t: TestPage) => uploadFile(t),
      shown: [
        ["info", "Uploading file..."],
        ["success", "File uploaded"],
      ],
    },
    {
      name: "a 413 with the service's code",
      handlers: { [UPLOAD]: () => failure(413, "File too large", "SUM003") },
      send: (t: TestPage) => uploadFile(t),
      shown: [
        ["info", "Uploading file..."],
        ["error", "File Too Large"],
      ],
    },
    {
      name: "a gateway's 504: a failure, not an upload",
      handlers: {
        [UPLOAD]: () => ({ status: 504, text: "Gateway Timeout", contentType: "text/plain" }),
      },
      send: (t: TestPage) => uploadFile(t),
      shown: [
        ["info", "Uploading file..."],
        ["error", "Server Error"],
      ],
    },
    {
      name: "a connection that fails",
      handlers: { [UPLOAD]: () => aborted() },
      send: (t: TestPage) => uploadFile(t),
      shown: [
        ["info", "Uploading file..."],
        ["error", "Connection Error"],
      ],
    },
    {
      name: "a link refused by the service",
      handlers: { [UPLOAD_LINK]: () => failure(400, "The link is inaccessible", "SUM004") },
      send: (t: TestPage) => uploadLink(t),
      shown: [
        ["info", "Uploading link..."],
        ["error", "Invalid Google Drive Link"],
      ],
    },
    {
      name: "a file of another type, refused before any request",
      handlers: {},
      send: (t: TestPage) => chooseFile(t, "notes.txt"),
      shown: [["error", "Invalid file type"]],
    },
    {
      name: "a file one byte under 500 KB, refused before any request",
      handlers: {},
      send: (t: TestPage) => uploadFile(t, "short.wav", MIN_BYTES - 1),
      shown: [["error", "File Too Small"]],
    },
    {
      name: "a link without https, refused before any request",
      handlers: {},
      send: (t: TestPage) => uploadLink(t, "http://files.example/a.mp4"),
      shown: [["error", "Invalid URL"]],
    },
  ])("$name", async ({ handlers, send, shown }) => {
    const t = await openUpload(handlers);
    await send(t);
    await expect.poll(() => toastsOf(t)).toEqual(shown);
    const uploads = [...requestsTo(t, UPLOAD), ...requestsTo(t, UPLOAD_LINK)];
    expect(uploads).toHaveLength(Object.keys(handlers).some((k) => k.startsWith("POST")) ? 1 : 0);
    // The screen is free again once the call returned.
    await expect.poll(() => t.page.getByTestId("upload-busy").count()).toBe(0);
  });

  it("the too-small toast names both sizes", async () => {
    const t = await openUpload({});
    await uploadFile(t, "short.wav", MIN_BYTES - 1);
    await expect
      .poll(async () => (await toasts(t))[0]?.description)
      // 511,999 bytes read as 500.00 KB, like the floor itself.
      .toBe("The file size (500.00 KB) is too small. Minimum file size is 500.00 KB.");
  });

  it('the web view\'s plain network failure "Load failed" is a connection error', async () => {
    // What the desktop's web view throws when a request never reaches the service.
    const t = await openUpload({}, () => {
      const base = window.fetch.bind(window);
      window.fetch = (input, init) =>
        String(input instanceof Request ? input.url : input).endsWith("/summary/link")
          ? Promise.reject(new TypeError("Load failed"))
          : base(input, init);
    });
    await uploadLink(t);
    await expect
      .poll(() => toastsOf(t))
      .toEqual([
        ["info", "Uploading link..."],
        ["error", "Connection Error"],
      ]);
  });
});

describe("the screen while it works and after a choice", () => {
  /** The busy panel's line, and how much of its track the bar fills (0 to 1). */
  const busyPanel = (t: TestPage) =>
    t.page.getByTestId("upload-busy").evaluate((panel) => {
      const bar = panel.querySelector<HTMLElement>("[data-testid=upload-bar]");
      const track = bar?.parentElement;
      return {
        status: panel.querySelector("[data-testid=upload-status]")?.textContent,
        filled: bar && track ? bar.getBoundingClientRect().width / track.clientWidth : null,
      };
    });

  it("a link upload is processing, with a full bar, for its whole wait", async () => {
    // A link has no bytes to send: nothing measures its progress.
    const upload = held(() => linkAccepted("trk_l"));
    const t = await openUpload({
      [UPLOAD_LINK]: upload.handler,
      ...trackingStatus("trk_l", running),
    });
    await uploadLink(t);
    await upload.arrived;
    await expect
      .poll(() => busyPanel(t))
      .toEqual({ status: "Processing your recording…", filled: 1 });
    upload.release();
    await expect.poll(() => t.page.getByTestId("upload-busy").count()).toBe(0);
  });

  it("Delete forgets the chosen file, so choosing the same one again takes it", async () => {
    const t = await openUpload({});
    const input = t.page.getByTestId("upload-file-input");
    const chosenFiles = () => input.evaluate((el) => (el as HTMLInputElement).files?.length ?? 0);
    await chooseFile(t, "standup.wav");
    await expect
      .poll(() => t.page.getByTestId("upload-file-name").textContent())
      .toBe("standup.wav");
    await t.page.getByRole("button", { name: "Delete" }).click();
    expect(await t.page.getByTestId("upload-file-name").count()).toBe(0);
    // The chooser's own record of the file is gone too: a new choice of it is a change.
    expect(await chosenFiles()).toBe(0);
    await chooseFile(t, "standup.wav");
    await expect
      .poll(() => t.page.getByTestId("upload-file-name").textContent())
      .toBe("standup.wav");
  });
});

describe("leaving while an upload runs", () => {
  async function busyUpload() {
    const upload = held(() => fileAccepted("trk_5"));
    const t = await openUpload(
      { [UPLOAD]: upload.handler, ...trackingStatus("trk_5", running) },
      undefined,
      { byLink: true },
    );
    await uploadFile(t);
    await upload.arrived;
    await expect.poll(() => t.page.getByTestId("upload-busy").count()).toBe(1);
    return { t, upload };
  }
  const dialog = (t: TestPage) => t.page.getByRole("dialog");
  const pathname = (t: TestPage) => new URL(t.page.url()).pathname;

  it("a link and back ask first; staying stays, navigating away leaves", async () => {
    const { t, upload } = await busyUpload();
    expect(
      await t.page.getByText("Please keep this window open until the upload completes").count(),
    ).toBe(1);

    await t.page.getByRole("link", { name: "Dashboard" }).first().click();
    await expect.poll(() => dialog(t).textContent()).toContain("Upload in progress");
    expect(await dialog(t).textContent()).toContain(
      "Your file is currently being uploaded and processed. Navigating to another page will cancel the upload and you will lose your progress.",
    );
    // Staying is the focused answer.
    await expect
      .poll(() => t.page.evaluate(() => document.activeElement?.textContent))
      .toBe("Stay on this page");
    await dialog(t).getByRole("button", { name: "Stay on this page" }).click();
    await expect.poll(() => dialog(t).count()).toBe(0);
    expect(pathname(t)).toBe("/upload");

    await t.page.goBack({ waitUntil: "commit" }).catch(() => null);
    await expect.poll(() => dialog(t).count()).toBe(1);
    await t.page.keyboard.press("Escape");
    await expect.poll(() => dialog(t).count()).toBe(0);
    expect(pathname(t)).toBe("/upload");

    await t.page.getByRole("link", { name: "Dashboard" }).first().click();
    await dialog(t).getByRole("button", { name: "Navigate away" }).click();
    await expect.poll(() => pathname(t)).toBe("/dashboard");
    upload.release();
  });

  it("a reload asks with the window's own prompt", async () => {
    const { t, upload } = await busyUpload();
    const asked = new Promise<{ type: string; message: string }>((resolve) =>
      t.page.once("dialog", (prompt) => {
        resolve({ type: prompt.type(), message: prompt.message() });
        void prompt.dismiss();
      }),
    );
    await t.page.reload({ timeout: 5_000 }).catch(() => null);
    expect((await asked).type).toBe("beforeunload");
    expect(pathname(t)).toBe("/upload");
    expect(await t.page.getByTestId("upload-busy").count()).toBe(1);
    upload.release();
  });

  it("once the upload returned, nothing asks", async () => {
    const { t, upload } = await busyUpload();
    upload.release();
    await expect.poll(() => t.page.getByTestId("upload-busy").count()).toBe(0);
    await t.page.getByRole("link", { name: "Dashboard" }).first().click();
    await expect.poll(() => pathname(t)).toBe("/dashboard");
    expect(await dialog(t).count()).toBe(0);
  });
});

describe("the summary's watch", () => {
  const statusCalls = (t: TestPage, key: string) => requestsTo(t, statusPath(key)).length;

  it("asks every 30 s and ends when the service no longer knows the tracking key (404)", async () => {
    let polls = 0;
    const t = await openUpload({
      [UPLOAD]: () => fileAccepted("trk_7"),
      [statusPath("trk_7")]: () =>
        ++polls < 2
          ? { body: { success: true, data: running } }
          : failure(404, "Tracking key not found", "STT001"),
    });
    await uploadFile(t);
    await expect.poll(() => statusCalls(t, "trk_7")).toBe(1);
    await t.page.clock.runFor(30_000);
    await expect.poll(() => statusCalls(t, "trk_7")).toBe(2);
    await expect
      .poll(async () => (await toastsOf(t)).at(-1))
      .toEqual(["error", "Summary not found"]);
    await t.page.clock.runFor(120_000);
    expect(statusCalls(t, "trk_7")).toBe(2);
  });

  it("ends at logout: the next user gets no toasts and no requests of it", async () => {
    const t = await openUpload({
      [UPLOAD]: () => fileAccepted("trk_8"),
      ...trackingStatus("trk_8", running),
    });
    await uploadFile(t);
    await expect.poll(() => statusCalls(t, "trk_8")).toBe(1);
    await t.page.getByRole("button", { name: "Logout" }).click();
    await expect
      .poll(() => t.page.getByRole("heading", { level: 1 }).textContent())
      .toBe("LOGIN TO QUORVEL AI");
    await t.page.clock.runFor(120_000);
    expect(statusCalls(t, "trk_8")).toBe(1);
  });
});

describe("a lapsed access token", () => {
  it("takes one refresh and sends the file once more with the fresh authorisation", async () => {
    let sends = 0;
    const t = await openUpload(
      {
        [UPLOAD]: () => (++sends === 1 ? failure(401, "Unauthorized") : fileAccepted("trk_9")),
        ...trackingStatus("trk_9", running),
      },
      () => {
        // The core's refresh: new tokens, and the header set they give.
        const ipc = (
          window as unknown as {
            __QUORVEL_IPC__: { invoke: (cmd: string, args?: unknown) => Promise<unknown> };
          }
        ).__QUORVEL_IPC__;
        const base = ipc.invoke.bind(ipc);
        ipc.invoke = (cmd, args) =>
          cmd === "refresh_auth_and_get_headers"
            ? base(cmd, args).catch(() => ({
                "Content-Type": "application/json",
                Authorization: "Bearer acc-2",
              }))
            : base(cmd, args);
      },
    );
    await uploadFile(t);
    await expect
      .poll(() => toastsOf(t))
      .toEqual([
        ["info", "Uploading file..."],
        ["success", "File uploaded"],
      ]);
    const uploads = requestsTo(t, UPLOAD);
    expect(uploads.map((r) => r.headers.authorization)).toEqual(["Bearer acc", "Bearer acc-2"]);
    // The multipart form sets its own type with the boundary, both times.
    for (const r of uploads) expect(r.headers["content-type"]).toMatch(/^multipart\/form-data/);
    const refreshes = (await t.calls()).filter((c) => c.cmd === "refresh_auth_and_get_headers");
    expect(refreshes).toHaveLength(1);
  });
});

describe("the upload's row in the library", () => {
  const PUBLIC = `GET ${servicePath("SUMMARY_API_BASE_URL", "/public/recordings/trk_p")}`;
  const ALL = servicePath("SUMMARY_API_BASE_URL", "/recordings/all");
  const rows = (t: TestPage) => t.page.getByTestId("recording-row");

  it("leads the dashboard without opening anything until the service lists its recording", async () => {
    const library = { recordings: [recording(1)], failing: false };
    let finished = false;
    const t = await openUpload(
      {
        ...listHandlers(library),
        [UPLOAD]: () => fileAccepted("trk_p"),
        [statusPath("trk_p")]: () => ({ body: { success: true, data: finished ? done : running } }),
        // The placeholder's key is its tracking key, which names no recording.
        [PUBLIC]: () => failure(404, "Recording not found", "REC002"),
      },
      undefined,
      { byLink: true },
    );
    await uploadFile(t, "standup.wav");
    await expect.poll(() => toastsOf(t)).toContainEqual(["success", "File uploaded"]);

    await t.page.getByRole("link", { name: "Dashboard" }).first().click();
    await expect.poll(() => rows(t).count()).toBe(2);
    const first = rows(t).first();
    const banner = first.getByTestId("recording-status-banner");
    expect(await banner.getAttribute("data-status")).toBe("in_progress");
    // Nothing to open yet: neither the row nor its banner leads anywhere.
    expect(await first.getAttribute("role")).toBeNull();
    expect(await banner.getAttribute("role")).toBeNull();
    await banner.click();
    expect(new URL(t.page.url()).pathname).toBe("/dashboard");
    // Lists answered after the upload, without it, still lead with it.
    const uploadedAt = t.api.findIndex((r) => `${r.method} ${r.path}` === UPLOAD);
    expect(
      t.api.slice(uploadedAt).filter((r) => r.method === "GET" && r.path.startsWith(ALL)).length,
    ).toBeGreaterThan(0);

    library.recordings = [
      recording(2, { name: "standup.wav", key: "key_up", lastStatusTrackingKey: "trk_p" }),
      ...library.recordings,
    ];
    finished = true;
    await t.page.clock.runFor(30_000);
    await expect.poll(() => toastsOf(t)).toContainEqual(["success", "Summary completed"]);
    await expect.poll(() => first.getAttribute("role")).toBe("link");
    expect(await first.textContent()).toContain("standup.wav");
    expect(await rows(t).count()).toBe(2);
    expect(await t.page.getByTestId("recording-status-banner").count()).toBe(0);
  });
});
