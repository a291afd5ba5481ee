// Sharing a recording against intercepted REST in the stand-in's shapes and a fake core: the
// summary e-mail (its body escaped, Send held back while no connector can send), a link in
// service markup opened through the opener, and the video download's dialog and media address.
import { describe, expect, inject, it } from "vitest";
import { servicePath, type ApiHandler, type TestPage } from "./harness";
import { browserSuite } from "./suite";

const suite = browserSuite([], inject("kitPages"));

const INTEGRATIONS = `GET ${servicePath("AUTH_API_BASE_URL", "/integrations")}`;
const MEDIA_URL = `GET ${servicePath("SUMMARY_API_BASE_URL", "/recordings/77/media-url")}`;
const SEND_PATH = (type: string) => servicePath("AUTH_API_BASE_URL", `/integrations/${type}/send`);
const MEDIA = "https://media.quorvel.example/media/77.mp4?sig=1";

const mailConnector = (type: string, name: string, needsReauth: boolean) => ({
  id: `con_${type}`,
  type,
  name,
  userConnector: {
    isConnected: true,
    moreInformation: {
      connectedAs: { email: `dana@${type}.example`, name: "Dana Demo" },
      ...(needsReauth ? { needsReauth: true } : {}),
    },
  },
});

/** The connector list as the stand-in answers it: gmail needs reconnecting unless told. */
const integrations =
  (outlookNeedsReauth: boolean): ApiHandler =>
  () => ({
    body: {
      data: {
        list: [
          { id: "con_slack", type: "slack", name: "Slack", userConnector: { isConnected: true } },
          mailConnector("gmail", "Gmail", true),
          mailConnector("outlook_email", "Outlook Email", outlookNeedsReauth),
        ],
      },
    },
  });

const sent: ApiHandler = () => ({ body: { success: true, message: "Mail sent" } });

/** The core's save dialog and download, answered from the page's own table. */
function downloadCore(chosen: string | null) {
  const ipc = (
    window as unknown as {
      __QUORVEL_IPC__: {
        invoke: (cmd: string, args?: Record<string, unknown>) => Promise<unknown>;
      };
    }
  ).__QUORVEL_IPC__;
  const base = ipc.invoke.bind(ipc);
  ipc.invoke = (cmd, args = {}) => {
    if (cmd === "choose_video_download_path") {
      void base(cmd, args).catch(() => {});
      return Promise.resolve(chosen);
    }
    if (cmd === "download_video_to_path") {
      void base(cmd, args).catch(() => {});
      return Promise.resolve(args.filePath);
    }
    return base(cmd, args);
  };
}

async function openSharing(
  handlers: Record<string, ApiHandler>,
  chosenPath: string | null = null,
): Promise<TestPage> {
  const t = await suite.open(
    {
      [INTEGRATIONS]: integrations(false),
      [MEDIA_URL]: () => ({ body: { success: true, data: { mediaUrl: MEDIA } } }),
      ...handlers,
    },
    { tokens: { accessToken: "acc", refreshToken: "ref" } },
  );
  await t.context.addInitScript(downloadCore, chosenPath);
  await t.page.goto(`${suite.origin}/sharing`);
  await t.page.locator('[data-kit-page="sharing"]').waitFor({ timeout: 60_000 });
  return t;
}

const toastTexts = (t: TestPage) => t.page.locator("[data-toast-region]").innerText();

describe("the summary e-mail", () => {
  it("sends the edited message as escaped HTML through the one connector that can send", async () => {
    const t = await openSharing({
      [`POST ${SEND_PATH("outlook_email")}`]: sent,
      [`POST ${SEND_PATH("gmail")}`]: sent,
    });
    await t.page.getByRole("button", { name: "Email summary" }).click();
    const dialog = t.page.getByRole("dialog", { name: "Send meeting summary by email" });
    await expect
      .poll(() => dialog.getByLabel("Subject").inputValue())
      .toBe("Meeting summary: Q3 <plan> & 'budget'");
    // Gmail needs reconnecting: it is not offered, Outlook is the sender.
    await expect
      .poll(() => dialog.innerText())
      .toContain("dana@outlook_email.example (Outlook Email)");
    expect(await dialog.getByRole("button", { name: "Gmail" }).count()).toBe(0);
    const message = dialog.getByLabel("Message");
    const body = await message.inputValue();
    expect(body.split("\n").slice(0, 4)).toEqual([
      "Meeting: Q3 <plan> & 'budget'",
      expect.stringMatching(/^Date: March 5, 2026 at \d\d:07 [AP]M$/),
      "Participants: Ann, Bo",
      expect.stringMatching(/^Recording: https:\/\/.+\/en\/recordings\/detail\/rec-key-77$/),
    ]);
    await message.fill(`Hi <team> & "all"\nSee https://docs.quorvel.example/q3?x=1&y=2 now`);
    await dialog.getByLabel("To").fill("ann@quorvel.example; bo@quorvel.example");
    await dialog.getByLabel("Cc (optional)").fill("cy@quorvel.example");
    await dialog.getByRole("button", { name: "Send", exact: true }).click();
    await expect.poll(() => toastTexts(t)).toContain("Email sent.");
    await expect.poll(() => dialog.count()).toBe(0);

    const posts = t.api.filter((r) => r.method === "POST");
    expect(posts.map((r) => r.path)).toEqual([SEND_PATH("outlook_email")]);
    const mail = posts[0]?.body as { to: string[]; cc: string[]; subject: string; html: string };
    expect(mail.to).toEqual(["ann@quorvel.example", "bo@quorvel.example"]);
    expect(mail.cc).toEqual(["cy@quorvel.example"]);
    expect(mail.subject).toBe("Meeting summary: Q3 <plan> & 'budget'");
    expect(mail.html.split("\n")[2]).toBe(
      "<div>Hi &lt;team&gt; &amp; &quot;all&quot;<br>See " +
        '<a href="https://docs.quorvel.example/q3?x=1&amp;y=2" style="color:#0d9488;">' +
        "https://docs.quorvel.example/q3?x=1&amp;y=2</a> now</div>",
    );
  });

  it("holds Send back and asks to reconnect when every mail connector needs it", async () => {
    const t = await openSharing({
      [INTEGRATIONS]: integrations(true),
      [`POST ${SEND_PATH("gmail")}`]: sent,
      [`POST ${SEND_PATH("outlook_email")}`]: sent,
    });
    await t.page.getByRole("button", { name: "Email summary" }).click();
    const dialog = t.page.getByRole("dialog", { name: "Send meeting summary by email" });
    await dialog.getByLabel("To").fill("ann@quorvel.example");
    await expect
      .poll(() => dialog.getByRole("alert").innerText())
      .toContain("needs to be reconnected");
    const send = dialog.getByRole("button", { name: "Send", exact: true });
    expect(await send.isDisabled()).toBe(true);
    expect(await dialog.innerText()).not.toContain("From");
    expect(t.api.filter((r) => r.method === "POST")).toEqual([]);
  });
});

describe("links in service markup", () => {
  it("opens a sanitised link through the opener and drops a script link", async () => {
    const t = await openSharing({});
    const markup = t.page.getByTestId("markup");
    await markup.getByText("the notes").click();
    await markup.getByText("a trap").click();
    await expect
      .poll(async () => (await t.calls()).filter((c) => c.cmd === "plugin:opener|open_url"))
      .toEqual([
        { cmd: "plugin:opener|open_url", args: { url: "https://docs.quorvel.example/notes" } },
      ]);
    expect(await markup.innerHTML()).not.toMatch(/javascript:|onerror/);
    expect(await t.page.evaluate(() => (window as { __pwned?: number }).__pwned)).toBeUndefined();
    expect(new URL(t.page.url()).pathname).toBe("/sharing");
  });
});

describe("the video download", () => {
  const downloadCalls = async (t: TestPage) =>
    (await t.calls()).filter(
      (c) => c.cmd.includes("video_download") || c.cmd.startsWith("download_"),
    );

  it("a cancelled save dialog shows no toast and downloads nothing", async () => {
    const t = await openSharing({});
    await t.page.getByRole("button", { name: "Download video" }).click();
    await expect
      .poll(() => downloadCalls(t))
      .toEqual([
        {
          cmd: "choose_video_download_path",
          args: { defaultFileName: "Q3 <plan> & 'budget'", filterName: "Video", url: MEDIA },
        },
      ]);
    // Whatever would follow the dialog's answer has had its turn by the next frames.
    await t.page.evaluate(() => new Promise((r) => setTimeout(r, 500)));
    expect(await toastTexts(t)).toBe("");
    expect(await downloadCalls(t)).toHaveLength(1);
  });

  it("a chosen path gets the media address, between the two toasts", async () => {
    const t = await openSharing({}, "/home/dana/Q3.mp4");
    await t.page.getByRole("button", { name: "Download video" }).click();
    await expect.poll(() => toastTexts(t)).toContain("Download Complete");
    expect(await toastTexts(t)).toContain("Download Started");
    expect((await downloadCalls(t)).map((c) => c.cmd)).toEqual([
      "choose_video_download_path",
      "download_video_to_path",
    ]);
    expect((await downloadCalls(t))[1]?.args).toEqual({
      url: MEDIA,
      filePath: "/home/dana/Q3.mp4",
    });
  });

  it("a media address answering 404 shows the placeholder and offers no download", async () => {
    const t = await openSharing({
      [MEDIA_URL]: () => ({
        status: 404,
        body: { success: false, message: "Recording not found" },
      }),
    });
    await expect
      .poll(() => t.page.getByTestId("video-placeholder").innerText())
      .toBe("Recording not found");
    expect(await t.page.getByRole("button", { name: "Download video" }).count()).toBe(0);
    expect(await downloadCalls(t)).toEqual([]);
  });
});
