import { vi } from "vitest";
import { buildWav } from "../workers/wav";
import { installFakeBridge } from "./fakeBridge";

/**
 * The core's file-system service as the page reaches it: text files by the bridge, bytes by the
 * byte path (replaced or appended). `fail` names paths whose writes are refused with its text.
 * Call from a test; setup.ts removes the bridge, `vi.unstubAllGlobals` the fetch stub.
 */
export function installFakeFiles() {
  const files = new Map<string, Uint8Array>();
  const writes: { path: string; bytes: number; append: boolean }[] = [];
  const fail = new Map<string, string>();
  const put = (path: string, bytes: Uint8Array, append: boolean) => {
    const refused = fail.get(path);
    if (refused) throw refused;
    const before = append ? (files.get(path) ?? new Uint8Array(0)) : new Uint8Array(0);
    const joined = new Uint8Array(before.length + bytes.length);
    joined.set(before);
    joined.set(bytes, before.length);
    files.set(path, joined);
    writes.push({ path, bytes: bytes.length, append });
  };
  const bridge = installFakeBridge();
  bridge.invoke.mockImplementation(async (cmd, args) => {
    const { path, contents } = args as { path: string; contents: string };
    if (cmd !== "plugin:fs|write_text_file") throw `Command ${cmd} not found`;
    put(path, new TextEncoder().encode(contents), false);
    return null;
  });
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit) => {
      const call = JSON.parse(new URL(url, "quorvel-app://localhost/").searchParams.get("call")!);
      let envelope: unknown = { ok: true, value: null };
      try {
        if (call.cmd !== "plugin:fs|write_file" || call.key !== "contents") throw "unexpected call";
        put(
          call.args.path,
          new Uint8Array(init.body as ArrayBuffer | Uint8Array),
          call.args.append === true,
        );
      } catch (error) {
        envelope = { ok: false, error };
      }
      return new Response(JSON.stringify(envelope));
    }),
  );
  const text = (path: string) => {
    const bytes = files.get(path);
    return bytes === undefined ? undefined : new TextDecoder().decode(bytes);
  };
  return { files, writes, fail, text };
}

/** Runs the audio-dump worker's work on the page, answering as the worker does. */
export function installInlineDumpWorker() {
  const started: string[] = [];
  /** The number of buffers each hand-over carried. */
  const handedOver: number[] = [];
  class InlineWorker {
    onmessage: ((event: MessageEvent) => void) | null = null;
    onerror: ((event: ErrorEvent) => void) | null = null;
    terminated = false;
    constructor(url: URL | string) {
      started.push(String(url));
    }
    postMessage(message: { buffers: ArrayBuffer[]; sampleRate: number }) {
      handedOver.push(message.buffers.length);
      queueMicrotask(() => {
        const result = buildWav(message.buffers, message.sampleRate);
        this.onmessage?.(new MessageEvent("message", { data: result }));
      });
    }
    terminate() {
      this.terminated = true;
    }
  }
  vi.stubGlobal("Worker", InlineWorker);
  return { started, handedOver };
}
