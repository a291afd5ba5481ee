import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it } from "vitest";
import { queryKeys } from "../../../lib/api/keys";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { useRecordingByKey } from "./getPublicRecording";

const fetchMock = stubFetchPerTest();

function wrapperOf(client: QueryClient) {
  return ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
}

describe("useRecordingByKey", () => {
  it("caches the recording under its key", async () => {
    fetchMock().mockResolvedValue(new Response('{"data":{"id":"r1","key":"k1"}}'));
    const client = new QueryClient();
    const { result } = renderHook(() => useRecordingByKey("k1"), { wrapper: wrapperOf(client) });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(client.getQueryData(queryKeys.recording("k1"))).toMatchObject({ id: "r1" });
  });

  it("requests nothing without a key, and a call without one fails", async () => {
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const { result } = renderHook(() => useRecordingByKey(undefined), {
      wrapper: wrapperOf(client),
    });
    expect(result.current.fetchStatus).toBe("idle");
    const outcome = await result.current.refetch();
    expect(outcome.error?.message).toBe("Recording Key is required");
    expect(fetchMock()).not.toHaveBeenCalled();
  });
});
