import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../../components/ui/toast";
import { queryKeys } from "../../../lib/api/keys";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { putRecording, useUpdateRecording } from "./updateRecording";

const fetchMock = stubFetchPerTest();

describe("putRecording", () => {
  it("puts the caller's object and answers the parsed answer", async () => {
    fetchMock().mockResolvedValue(new Response('{"data":{"id":"r 1"}}', { status: 200 }));
    await expect(putRecording("r 1", { name: "New" })).resolves.toEqual({ data: { id: "r 1" } });
    const [url, init] = fetchMock().mock.calls[0] ?? [];
    expect(url).toBe(`${config().SUMMARY_API_BASE_URL}/recordings/r%201`);
    expect(init?.method).toBe("PUT");
    expect(init?.body).toBe('{"name":"New"}');
  });

  it.each([
    { body: '{"message":"Name taken","error":"E"}', text: "Name taken" },
    { body: '{"error":"E"}', text: "Failed to update recording" },
    { body: "<html>", text: "Failed to update recording" },
  ])("a refusal says $text", async ({ body, text }) => {
    fetchMock().mockResolvedValue(new Response(body, { status: 409 }));
    await expect(putRecording("r1", {})).rejects.toThrowError(text);
  });
});

describe("useUpdateRecording", () => {
  function setUp() {
    const client = new QueryClient();
    const entries = [
      queryKeys.recording("k1"),
      queryKeys.recordingsPage("all", { limit: 9, skip: 0 }),
    ] as const;
    for (const key of entries) client.setQueryData(key, {});
    client.setQueryData(queryKeys.recording("k2"), {});
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={client}>
        <ToastProvider>{children}</ToastProvider>
      </QueryClientProvider>
    );
    const hook = renderHook(() => useUpdateRecording(), { wrapper });
    return { client, entries, hook };
  }
  const input = { recordingId: "r1", recordingKey: "k1", data: { name: "New" } };

  it("toasts the success and refreshes the recording and every list", async () => {
    fetchMock().mockResolvedValue(new Response("{}", { status: 200 }));
    const { client, entries, hook } = setUp();
    await act(() => hook.result.current.updateRecording(input));
    expect(await screen.findByText("Recording updated successfully")).toBeInTheDocument();
    expect(screen.getByText("Recording has been updated successfully")).toBeInTheDocument();
    for (const key of entries) expect(client.getQueryState(key)?.isInvalidated).toBe(true);
    expect(client.getQueryState(queryKeys.recording("k2"))?.isInvalidated).toBe(false);
  });

  it("toasts the failure with its message, logs it and rejects, leaving the cache", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    fetchMock().mockResolvedValue(new Response('{"message":"Name taken"}', { status: 400 }));
    const { client, entries, hook } = setUp();
    let failure: unknown;
    await act(async () => {
      failure = await hook.result.current.updateRecording(input).catch((e: unknown) => e);
    });
    expect((failure as Error).message).toBe("Name taken");
    expect(logged).toHaveBeenCalledWith("Error updating recording:", failure);
    expect(await screen.findByText("Failed to update recording")).toBeInTheDocument();
    expect(screen.getByText("Name taken")).toBeInTheDocument();
    expect(hook.result.current.error).toBe(failure);
    for (const key of entries) expect(client.getQueryState(key)?.isInvalidated).toBe(false);
  });
});
