import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { stubFetchPerTest } from "../../test/fetchStub";
import { installFakeBridge } from "../../test/fakeBridge";
import { recordingToasts } from "../../test/recordedToasts";
import type { ConnectorRecord } from "../integrations";
import { useCopyToClipboard } from "./clipboard";
import { useDownloadRecordingVideo } from "./downloadRecordingVideo";
import { meetingLink } from "./meetingLink";
import { toEmailConnectors } from "./useEmailConnectors";
import { useRecordingMediaUrl } from "./api/getRecordingMediaUrl";

const toasts = vi.hoisted((): string[] => []);
vi.mock("../../components/ui/toast", async (original) => ({
  ...recordingToasts(await original<object>(), toasts),
  useToast: () => ({ updateToast: () => {} }),
}));

beforeEach(() => {
  toasts.length = 0;
});

describe("meetingLink", () => {
  it.each([
    { base: "https://web.test", link: "https://web.test/en/recordings/detail/k1" },
    { base: "https://web.test/", link: "https://web.test/en/recordings/detail/k1" },
  ])("from $base", ({ base, link }) => {
    expect(meetingLink("k1", base)).toBe(link);
  });
});

describe("toEmailConnectors", () => {
  const connector = (type: string, user?: ConnectorRecord["userConnector"]): ConnectorRecord => ({
    type,
    name: type.toUpperCase(),
    ...(user ? { userConnector: user } : {}),
  });
  it("keeps connected mail connectors with their address and re-authorisation state", () => {
    expect(
      toEmailConnectors([
        connector("gmail", {
          isConnected: true,
          moreInformation: { needsReauth: true, connectedAs: { email: "g@x.test" } },
        }),
        connector("outlook_email", {
          isConnected: true,
          moreInformation: { connectedAs: { email: "o@x.test" } },
        }),
        connector("outlook_email", { isConnected: true, moreInformation: { needsReauth: 1 } }),
        connector("gmail", { isConnected: false }),
        connector("gmail"),
        connector("slack", { isConnected: true }),
      ]),
    ).toEqual([
      { type: "gmail", name: "GMAIL", email: "g@x.test", needsReauth: true },
      { type: "outlook_email", name: "OUTLOOK_EMAIL", email: "o@x.test", needsReauth: false },
      { type: "outlook_email", name: "OUTLOOK_EMAIL", needsReauth: true },
    ]);
  });
});

describe("useCopyToClipboard", () => {
  it.each([
    {
      text: "  \n ",
      written: [],
      toast: "info No content to copy / No content to copy",
      ok: false,
    },
    {
      text: "hello",
      written: ["hello"],
      toast: "success Copied to clipboard / Copied to clipboard",
      ok: true,
    },
  ])("copying $text", async ({ text, written, toast, ok }) => {
    const writeText = vi.fn(async () => {});
    vi.stubGlobal("navigator", { clipboard: { writeText } });
    const { result } = renderHook(() => useCopyToClipboard());
    let answer: boolean | undefined;
    await act(async () => {
      answer = await result.current.copy(text);
    });
    expect(answer).toBe(ok);
    expect(writeText.mock.calls.map((c: unknown[]) => c[0])).toEqual(written);
    expect(toasts).toEqual([toast]);
    vi.unstubAllGlobals();
  });
});

describe("useDownloadRecordingVideo", () => {
  it.each([
    {
      name: "a cancelled dialog shows nothing and downloads nothing",
      chosen: null,
      download: () => "/x",
      calls: ["choose_video_download_path"],
      shown: [],
    },
    {
      name: "a download reports its start and the folder it went to",
      chosen: "/home/u/Downloads/Weekly.wav",
      download: () => "/home/u/Downloads/Weekly.wav",
      calls: ["choose_video_download_path", "download_video_to_path"],
      shown: [
        "info Download Started / Downloading video file...",
        "success Download Complete / Video downloaded successfully to /home/u/Downloads",
      ],
    },
    {
      name: "a file at the top of the file system names the root",
      chosen: "/Weekly.mp4",
      download: () => "/Weekly.mp4",
      calls: ["choose_video_download_path", "download_video_to_path"],
      shown: [
        "info Download Started / Downloading video file...",
        "success Download Complete / Video downloaded successfully to /",
      ],
    },
    {
      name: "a failed download shows the core's text",
      chosen: "/home/u/Weekly.mp4",
      download: () => {
        throw "Failed to download file: 404";
      },
      calls: ["choose_video_download_path", "download_video_to_path"],
      shown: [
        "info Download Started / Downloading video file...",
        "error Download Error / Failed to download file: 404",
      ],
    },
  ])("$name", async ({ chosen, download, calls, shown }) => {
    const bridge = installFakeBridge();
    bridge.invoke.mockImplementation(async (cmd) =>
      cmd === "choose_video_download_path" ? chosen : download(),
    );
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { result } = renderHook(() => useDownloadRecordingVideo());
    await act(() =>
      result.current.downloadRecordingVideo({ name: "Weekly" }, "https://media.test/v.mp4"),
    );
    expect(bridge.invoke.mock.calls.map((c) => c[0])).toEqual(calls);
    // The core proposes the name with the extension of what the address serves.
    expect(bridge.invoke.mock.calls[0]?.[1]).toEqual({
      defaultFileName: "Weekly",
      filterName: "Video",
      url: "https://media.test/v.mp4",
    });
    if (calls.length > 1) {
      expect(bridge.invoke.mock.calls[1]?.[1]).toEqual({
        url: "https://media.test/v.mp4",
        filePath: chosen,
      });
    }
    expect(toasts).toEqual(shown);
    vi.restoreAllMocks();
  });

  it("names an unnamed recording's file with the default name", async () => {
    const bridge = installFakeBridge({ choose_video_download_path: () => null });
    const { result } = renderHook(() => useDownloadRecordingVideo());
    await act(() => result.current.downloadRecordingVideo({}, "https://media.test/v.mp4"));
    expect(bridge.invoke.mock.calls[0]?.[1]).toMatchObject({ defaultFileName: "recording" });
  });
});

describe("useRecordingMediaUrl", () => {
  const fetchMock = stubFetchPerTest();
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider
      client={new QueryClient({ defaultOptions: { queries: { retry: false } } })}
    >
      {children}
    </QueryClientProvider>
  );

  it.each([
    {
      name: "the address under data",
      status: 200,
      body: { data: { mediaUrl: "https://media.test/v.mp4" } },
      mediaUrl: "https://media.test/v.mp4",
      error: undefined,
    },
    {
      name: "a 404 with a message",
      status: 404,
      body: { message: "Not found" },
      mediaUrl: null,
      error: "Not found",
    },
    {
      name: "a 500 without one",
      status: 500,
      body: {},
      mediaUrl: null,
      error: "Failed to fetch media URL",
    },
  ])("$name", async ({ status, body, mediaUrl, error }) => {
    fetchMock().mockResolvedValue(new Response(JSON.stringify(body), { status }));
    const { result } = renderHook(() => useRecordingMediaUrl(42), { wrapper });
    await waitFor(() => expect(result.current.isLoading).toBe(false));
    expect(result.current.mediaUrl).toBe(mediaUrl);
    expect(result.current.error?.message).toBe(error);
    expect(String(fetchMock().mock.calls[0]?.[0])).toMatch(/\/recordings\/42\/media-url$/);
  });

  it("does not ask without an id", () => {
    const { result } = renderHook(() => useRecordingMediaUrl(undefined), { wrapper });
    expect(result.current.mediaUrl).toBeNull();
    expect(fetchMock()).not.toHaveBeenCalled();
  });
});
