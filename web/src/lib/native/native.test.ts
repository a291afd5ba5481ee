import { describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../test/fakeBridge";
import { hasNativeBridge, invoke, listen, osInfo } from ".";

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
  ])("invoke forwards the command and $name", async ({ args, sent }) => {
    const bridge = installFakeBridge();
    bridge.invoke.mockResolvedValue("ok");
    await invoke("meetings_list", args);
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
    await expect(invoke("meetings_list")).resolves.toBe(value);
  });

  it("invoke rejects with the core's error text unchanged, not wrapped in an Error", async () => {
    const bridge = installFakeBridge();
    bridge.invoke.mockRejectedValue("recording already in progress");
    const reason = await invoke("recording_start").catch((e: unknown) => e);
    expect(reason).toBe("recording already in progress");
  });

  it("invoke turns a synchronous throw from the bridge into a rejection", async () => {
    const bridge = installFakeBridge();
    bridge.invoke.mockImplementation(() => {
      throw "bad arguments";
    });
    const pending = invoke("x");
    expect(pending).toBeInstanceOf(Promise);
    await expect(pending).rejects.toBe("bad arguments");
  });

  it("listen delivers events until the returned unlisten is called", async () => {
    const bridge = installFakeBridge();
    const handler = vi.fn();
    const unlisten = await listen<{ level: number }>("audio-level", handler);

    bridge.emit("audio-level", { level: 3 });
    bridge.emit("other-event", { level: 9 });
    expect(handler).toHaveBeenCalledExactlyOnceWith({
      event: "audio-level",
      payload: { level: 3 },
    });

    unlisten();
    bridge.emit("audio-level", { level: 4 });
    expect(handler).toHaveBeenCalledTimes(1);
  });

  it("reports the bridge and the core's OS info", () => {
    const bridge = installFakeBridge();
    expect(hasNativeBridge()).toBe(true);
    expect(osInfo()).toEqual(bridge.os);
  });
});

describe("without the desktop core", () => {
  it.each([
    { name: "invoke", call: () => invoke("meetings_list", { id: 1 }) },
    { name: "listen", call: () => listen("audio-level", () => {}) },
  ])("$name rejects with the plain bridge-missing text", async ({ call }) => {
    const reason = await call().catch((e: unknown) => e);
    expect(reason).toBe("Native bridge is not available");
  });

  it("reports no bridge and no OS info", () => {
    expect(hasNativeBridge()).toBe(false);
    expect(osInfo()).toBeNull();
  });
});
