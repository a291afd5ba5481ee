import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../../test/fakeBridge";
import { decodeRetryAnswer, retryRecording } from "./retryRecording";

let fetchMock: ReturnType<typeof vi.fn<typeof fetch>>;

beforeEach(() => {
  fetchMock = vi.fn<typeof fetch>(async () => new Response("{}", { status: 200 }));
  vi.stubGlobal("fetch", fetchMock);
  installFakeBridge().invoke.mockResolvedValue(null);
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("retryRecording", () => {
  it.each([
    { body: '{"error":"E","message":"M"}', text: "E" },
    { body: '{"message":"M"}', text: "M" },
    { body: "not json", text: "Retry failed (HTTP 502)" },
  ])("a failed retry says $text", async ({ body, text }) => {
    fetchMock.mockResolvedValue(new Response(body, { status: 502 }));
    await expect(retryRecording("r1")).rejects.toThrowError(text);
  });

  it("answers success when the good answer is not JSON", async () => {
    fetchMock.mockResolvedValue(new Response("", { status: 200 }));
    await expect(retryRecording("r1")).resolves.toEqual({ success: true });
  });
});

describe("decodeRetryAnswer", () => {
  it.each([
    { name: "a plain success", body: { success: true }, answer: { success: true } },
    {
      name: "a refusal with its message",
      body: { success: false, message: "busy" },
      answer: { success: false, message: "busy" },
    },
    { name: "an answer without success", body: { data: {} }, answer: { success: true } },
    {
      name: "mistyped members",
      body: { success: "no", message: 5 },
      answer: { success: true },
    },
    { name: "no body", body: undefined, answer: { success: true } },
    { name: "a list", body: [false], answer: { success: true } },
  ])("$name", ({ body, answer }) => {
    expect(decodeRetryAnswer(body)).toStrictEqual(answer);
  });
});
