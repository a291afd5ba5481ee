import { afterEach, describe, expect, it, vi } from "vitest";
import { BYTE_PATH, BYTE_PATH_HEADER } from "./bytePath";
import { writeFileBytes } from "./fileBytes";

afterEach(() => {
  vi.unstubAllGlobals();
});

function stubFetch(answer: () => Promise<unknown>) {
  const fetchMock = vi.fn(async (_url: string, _init: RequestInit) => ({ json: answer }));
  vi.stubGlobal("fetch", fetchMock);
  return fetchMock;
}

describe("file bytes on the byte path", () => {
  it.each([
    { name: "replacing the file", options: undefined, append: false },
    { name: "after its end", options: { append: true }, append: true },
  ])("asks the file-system service to write them, $name", async ({ options, append }) => {
    const fetchMock = stubFetch(async () => ({ ok: true, value: null }));
    const path = "/home/ana/Documents/a b&c=ü.wav";
    await expect(
      writeFileBytes(path, new Uint8Array([0, 255, 7]).buffer, options),
    ).resolves.toBeUndefined();
    const [url, init] = fetchMock.mock.calls[0]!;
    expect(init.method).toBe("POST");
    expect(init.headers).toEqual(BYTE_PATH_HEADER);
    expect([...new Uint8Array(init.body as ArrayBuffer)]).toEqual([0, 255, 7]);
    const u = new URL(url, "quorvel-app://localhost/");
    expect(u.pathname).toBe(BYTE_PATH);
    expect(JSON.parse(u.searchParams.get("call")!)).toEqual({
      cmd: "plugin:fs|write_file",
      args: { path, append },
      key: "contents",
    });
  });

  it("rejects with the service's text, or says the bytes never reached the core", async () => {
    stubFetch(async () => ({ ok: false, error: "forbidden path: /etc/x" }));
    await expect(writeFileBytes("/etc/x", new ArrayBuffer(1))).rejects.toBe(
      "forbidden path: /etc/x",
    );
    vi.stubGlobal(
      "fetch",
      vi.fn(async () => {
        throw new TypeError("Load failed");
      }),
    );
    await expect(writeFileBytes("/home/ana/x", new ArrayBuffer(1))).rejects.toBe(
      "Failed to send file bytes: TypeError: Load failed",
    );
  });
});
