import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../test/fakeBridge";
import { hasNativeBridge, invoke, invokeRaw, listen, osInfo, revealInFolder } from ".";

describe("with the desktop core", () => {
  const bytes = new Uint8Array([1, 2, 3]);
  const buffer = new ArrayBuffer(4);
  it.each([
    {
      name: "record args",
      args: { id: "m-1", limit: 5 } as Record<string, unknown>,
      sent: { id: "m-1", limit: 5 },
    },
    { name: "raw bytes", args: bytes, sent: bytes },
    { name: "an ArrayBuffer", args: buffer, sent: buffer },
    { name: "no args (defaults to {})", args: undefined, sent: {} },
  ])("invokeRaw forwards the command and $name", async ({ args, sent }) => {
    const bridge = installFakeBridge();
    bridge.invoke.mockResolvedValue("ok");
    await invokeRaw("meetings_list", args);
    expect(bridge.invoke).toHaveBeenCalledExactlyOnceWith("meetings_list", sent);
    // Binary payloads must reach the core as the same object, not a copy.
    if (args instanceof Uint8Array || args instanceof ArrayBuffer) {
      expect(bridge.invoke.mock.calls[0]?.[1]).toBe(args);
    }
  });

  it("invoke resolves with the core's value", async () => {
    const bridge = installFakeBridge();
    const value = { meetings: [{ id: "m-1" }] };
    bridge.invoke.mockResolvedValue(value);
    await expect(invoke("get_audio_devices", {})).resolves.toBe(value);
  });

  it("invoke rejects with the core's error text unchanged, not wrapped in an Error", async () => {
    const bridge = installFakeBridge();
    bridge.invoke.mockRejectedValue("recording already in progress");
    const reason = await invoke("start_live_captioning", {}).catch((e: unknown) => e);
    expect(reason).toBe("recording already in progress");
  });

  it("invoke turns a synchronous throw from the bridge into a rejection", async () => {
    const bridge = installFakeBridge();
    bridge.invoke.mockImplementation(() => {
      throw "bad arguments";
    });
    const pending = invoke("get_caption_text", {});
    expect(pending).toBeInstanceOf(Promise);
    await expect(pending).rejects.toBe("bad arguments");
  });

  it("listen delivers events until the returned unlisten is called", async () => {
    const bridge = installFakeBridge();
    const handler = vi.fn();
    const unlisten = await listen("screen-recording-ended", handler);

    bridge.emit("screen-recording-ended", { path: "/rec/a.mkv", message: "disk full" });
    bridge.emitRaw("other-event", { path: "/rec/b.mkv", message: "killed" });
    expect(handler).toHaveBeenCalledExactlyOnceWith({
      event: "screen-recording-ended",
      payload: { path: "/rec/a.mkv", message: "disk full" },
    });

    unlisten();
    bridge.emit("screen-recording-ended", { path: "/rec/c.mkv", message: "crashed" });
    expect(handler).toHaveBeenCalledTimes(1);
  });

  it("listen does not compile a name that is no event, or a handler of another payload", () => {
    installFakeBridge();
    const pending = [
      // @ts-expect-error not an event of the core
      listen("screen-recording-end", () => {}),
      // @ts-expect-error the payload names the take's path, not a level
      listen("screen-recording-ended", (event: { payload: { level: number } }) => event),
    ];
    return Promise.all(pending);
  });

  it("reports the bridge and the core's OS info", () => {
    const bridge = installFakeBridge();
    expect(hasNativeBridge()).toBe(true);
    expect(osInfo()).toEqual(bridge.os);
  });
});

describe("without the desktop core", () => {
  it.each([
    { name: "invoke", call: () => invoke("set_preferred_audio_device", { name: "Mic" }) },
    { name: "listen", call: () => listen("summarize-status", () => {}) },
  ])("$name rejects with the plain bridge-missing text", async ({ call }) => {
    const reason = await call().catch((e: unknown) => e);
    expect(reason).toBe("Native bridge is not available");
  });

  it("reports no bridge and no OS info", () => {
    expect(hasNativeBridge()).toBe(false);
    expect(osInfo()).toBeNull();
  });
});

describe("the command map", () => {
  it("holds the core's 54 commands, one entry per line, each name once", () => {
    const text = readFileSync(resolve("src/lib/native/commands.ts"), "utf8");
    const names = [...text.matchAll(/^ {2}([a-z_]+): \{ args: .*; result: .* \};$/gm)].map(
      (m) => m[1],
    );
    expect(names).toHaveLength(54);
    expect(new Set(names).size).toBe(54);
    expect(names).toEqual(
      expect.arrayContaining([
        "get_auth_headers",
        "append_video_chunks",
        "choose_video_download_path",
        "download_video_to_path",
        "list_unsent_recordings",
        "upload_unsent_recording",
      ]),
    );
  });

  it("refuses a misspelt command or argument at compile time", () => {
    // Never run: the compiler's check (npm run lint) is the test.
    const unchecked = () => {
      // @ts-expect-error no such command
      void invoke("get_auth_header", {});
      // @ts-expect-error misspelt argument key
      void invoke("set_preferred_audio_device", { nmae: "Mic" });
      // @ts-expect-error missing required argument
      void invoke("combine_audio_video", { videoPath: "a.webm", audioPath: "a.wav" });
      // @ts-expect-error argument of the wrong type
      void invoke("toggle_captions", { enabled: "yes" });
    };
    expect(typeof unchecked).toBe("function");
  });
});

describe("revealInFolder", () => {
  it.each([
    { given: "/home/u/Downloads/a.mp4" as string | string[], paths: ["/home/u/Downloads/a.mp4"] },
    { given: ["/a.wav", "/b.wav"], paths: ["/a.wav", "/b.wav"] },
  ])("asks the opener to show $given", async ({ given, paths }) => {
    const bridge = installFakeBridge();
    bridge.invoke.mockResolvedValue(null);
    await revealInFolder(given);
    expect(bridge.invoke).toHaveBeenCalledExactlyOnceWith("plugin:opener|reveal_item_in_dir", {
      paths,
    });
  });

  it("passes the core's refusal on as its plain text", async () => {
    const bridge = installFakeBridge();
    bridge.invoke.mockRejectedValue("forbidden path: /etc");
    await expect(revealInFolder("/etc")).rejects.toBe("forbidden path: /etc");
  });
});
