import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it } from "vitest";
import { ToastProvider } from "../../../components/ui/toast";
import { queryKeys } from "../../../lib/api/keys";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { decodeRetryAnswer, retryRecording, useRetryRecording } from "./retryRecording";

const fetchMock = stubFetchPerTest();

describe("retryRecording", () => {
  it.each([
    { body: '{"error":"E","message":"M"}', text: "E" },
    { body: '{"message":"M"}', text: "M" },
    { body: "not json", text: "Retry failed (HTTP 502)" },
  ])("a failed retry says $text", async ({ body, text }) => {
    fetchMock().mockResolvedValue(new Response(body, { status: 502 }));
    await expect(retryRecording("r1")).rejects.toThrowError(text);
  });

  it("answers success when the good answer is not JSON", async () => {
    fetchMock().mockResolvedValue(new Response("", { status: 200 }));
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

describe("useRetryRecording", () => {
  it("fetches every list and every single recording again once the retry is accepted", async () => {
    const client = new QueryClient();
    const entries = [
      queryKeys.recordingsPage("all", { limit: 10, skip: 0 }),
      queryKeys.recording("k1"),
    ];
    for (const key of entries) client.setQueryData(key, {});
    client.setQueryData(queryKeys.integrations(), []);
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={client}>
        <ToastProvider>{children}</ToastProvider>
      </QueryClientProvider>
    );
    const { result } = renderHook(() => useRetryRecording(), { wrapper });
    await act(() => result.current.mutateAsync("r1"));
    for (const key of entries) expect(client.getQueryState(key)?.isInvalidated).toBe(true);
    expect(client.getQueryState(queryKeys.integrations())?.isInvalidated).toBe(false);
  });
});
