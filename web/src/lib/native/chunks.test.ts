import { afterEach, describe, expect, it, vi } from "vitest";
import { appendVideoChunks, CHUNK_BYTES_PATH, joinChunks, saveVideoFileWithDialog } from "./chunks";

afterEach(() => {
  vi.unstubAllGlobals();
});

function stubFetch(envelope: unknown) {
  const fetchMock = vi.fn(async (_url: string, _init: RequestInit) => ({
    json: async () => envelope,
  }));
  vi.stubGlobal("fetch", fetchMock);
  return fetchMock;
}

describe("video chunks as bytes", () => {
  it("joins the batch back to back and remembers each chunk's size", () => {
    const { body, sizes } = joinChunks([
      new Uint8Array([1, 2]),
      new Uint8Array(0),
      new Uint8Array([3, 4, 5]).buffer,
      new Uint8Array([9, 8, 7, 6]).subarray(1, 3),
    ]);
    expect(body).toBeInstanceOf(ArrayBuffer);
    expect([...new Uint8Array(body)]).toEqual([1, 2, 3, 4, 5, 8, 7]);
    expect(sizes).toEqual([2, 0, 3, 2]);
  });

  it("posts the bytes as an ArrayBuffer body with the command's other arguments", async () => {
    const fetchMock = stubFetch({ ok: true, value: null });
    await expect(
      appendVideoChunks("rec ü&1.webm", [new Uint8Array([0, 255]), new Uint8Array([7])], 2, 5),
    ).resolves.toBeNull();
    const [url, init] = fetchMock.mock.calls[0]!;
    expect(init.method).toBe("POST");
    expect(init.headers).toEqual({ "X-Quorvel-Bridge": "bytes" });
    expect(init.body).toBeInstanceOf(ArrayBuffer);
    expect([...new Uint8Array(init.body as ArrayBuffer)]).toEqual([0, 255, 7]);
    const u = new URL(url, "quorvel-app://localhost/");
    expect(u.pathname).toBe(CHUNK_BYTES_PATH);
    expect(JSON.parse(u.searchParams.get("call")!)).toEqual({
      cmd: "append_video_chunks",
      args: { filename: "rec ü&1.webm", batchIndex: 2, totalBatches: 5 },
      key: "chunks",
      sizes: [2, 1],
    });
  });

  it("hands the save dialog a whole recording as one byte array, answered when the user is done", async () => {
    const fetchMock = stubFetch({ ok: true, value: null });
    await expect(
      saveVideoFileWithDialog("recording-1.mp4", [new Uint8Array([1, 2]), new Uint8Array([3])]),
    ).resolves.toBeNull();
    const [url, init] = fetchMock.mock.calls[0]!;
    expect(init.headers).toEqual({ "X-Quorvel-Bridge": "bytes" });
    expect([...new Uint8Array(init.body as ArrayBuffer)]).toEqual([1, 2, 3]);
    // No sizes: the core takes the whole body as the one argument.
    expect(JSON.parse(new URL(url, "quorvel-app://localhost/").searchParams.get("call")!)).toEqual({
      cmd: "save_video_file_with_dialog",
      args: { defaultFileName: "recording-1.mp4" },
      key: "data",
    });
    stubFetch({ ok: false, error: "Save cancelled" });
    await expect(saveVideoFileWithDialog("r.mp4", [])).rejects.toBe("Save cancelled");
  });

  it("rejects with the core's error text unchanged", async () => {
    stubFetch({ ok: false, error: "Failed to open file for appending: Permission denied" });
    await expect(appendVideoChunks("a", [new Uint8Array([1])], 0, 1)).rejects.toBe(
      "Failed to open file for appending: Permission denied",
    );
  });

  it("rejects with a plain text when the request itself fails", async () => {
    vi.stubGlobal(
      "fetch",
      vi.fn(async () => Promise.reject(new TypeError("Load failed"))),
    );
    await expect(appendVideoChunks("a", [], 0, 1)).rejects.toBe(
      "Failed to send video chunks: TypeError: Load failed",
    );
  });
});
