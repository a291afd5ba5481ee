import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, configure, renderHook, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter, useLocation } from "react-router";
import { describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../../components/ui/toast";
import { queryKeys } from "../../../lib/api/keys";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { useDeleteRecordingDialog } from "../state/useDeleteRecordingDialog";
import { useUpdateParticipants } from "./updateParticipants";

const fetchMock = stubFetchPerTest();
// A loaded machine may take its time; nothing here is a measure of speed.
configure({ asyncUtilTimeout: 60_000 });

function wrapperWith(client: QueryClient) {
  return ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>
      <ToastProvider>
        <MemoryRouter initialEntries={["/recordings/k1"]}>{children}</MemoryRouter>
      </ToastProvider>
    </QueryClientProvider>
  );
}

describe("useDeleteRecordingDialog", () => {
  function setUp() {
    const client = new QueryClient();
    client.setQueryData(queryKeys.recordingsPage("all", { limit: 9, skip: 0 }), {});
    const hook = renderHook(
      () => ({ dialog: useDeleteRecordingDialog("r 1"), path: useLocation().pathname }),
      { wrapper: wrapperWith(client) },
    );
    act(() => hook.result.current.dialog.handleDeleteClick());
    expect(hook.result.current.dialog.showDeleteDialog).toBe(true);
    return { client, hook };
  }

  it("deletes, tells so, refreshes the lists and returns to the dashboard", async () => {
    fetchMock().mockResolvedValue(new Response('{"data":{"success":true}}', { status: 200 }));
    const { client, hook } = setUp();
    await act(() => hook.result.current.dialog.handleDeleteConfirm());
    const [url, init] = fetchMock().mock.calls[0] ?? [];
    expect(url).toBe(`${config().SUMMARY_API_BASE_URL}/recordings/r%201`);
    expect(init?.method).toBe("DELETE");
    expect(await screen.findByText("Recording deleted successfully")).toBeInTheDocument();
    expect(screen.getByText("Recording has been deleted successfully")).toBeInTheDocument();
    expect(hook.result.current.path).toBe("/dashboard");
    expect(hook.result.current.dialog.showDeleteDialog).toBe(false);
    expect(
      client.getQueryState(queryKeys.recordingsPage("all", { limit: 9, skip: 0 }))?.isInvalidated,
    ).toBe(true);
  });

  it.each([
    {
      name: "a refusal with the service's message",
      answer: () => Promise.resolve(new Response('{"message":"Locked"}', { status: 409 })),
      description: "Locked",
    },
    {
      name: "a refusal without one",
      answer: () => Promise.resolve(new Response("oops", { status: 500 })),
      description: "Failed to delete recording",
    },
    {
      name: "a network failure",
      answer: () => Promise.reject(new TypeError("Network down")),
      description: "Network down",
    },
  ])("$name shows one error toast and the page stays", async ({ answer, description }) => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    fetchMock().mockImplementation(answer);
    const { hook } = setUp();
    await act(() => hook.result.current.dialog.handleDeleteConfirm());
    expect(await screen.findAllByText(description)).not.toHaveLength(0);
    const titled = screen.getAllByText("Failed to delete recording");
    // The title, and the description too when it is the fallback: never a second toast.
    expect(titled).toHaveLength(description === "Failed to delete recording" ? 2 : 1);
    expect(screen.getAllByRole("alert")).toHaveLength(1);
    expect(logged).toHaveBeenCalledWith("Delete recording error:", expect.any(Error));
    expect(hook.result.current.path).toBe("/recordings/k1");
    expect(hook.result.current.dialog.showDeleteDialog).toBe(false);
    expect(hook.result.current.dialog.isDeleting).toBe(false);
  });
});

describe("useUpdateParticipants", () => {
  const input = { recordingId: "r1", recordingKey: "k1", participants: ["Ann", "  ", "Bo", ""] };

  it("sends the names that are not blank, tells so, refreshes and answers the recording", async () => {
    const saved = { id: "r1", name: 7, participants: ["Ann", 3, "Bo"] };
    fetchMock().mockResolvedValue(new Response(JSON.stringify({ data: saved }), { status: 200 }));
    const client = new QueryClient();
    client.setQueryData(queryKeys.recording("k1"), null);
    const { result } = renderHook(() => useUpdateParticipants(), {
      wrapper: wrapperWith(client),
    });
    let answer: unknown;
    await act(async () => {
      answer = await result.current.updateParticipants(input);
    });
    // The recording as every other answer gives it: mistyped members left out.
    expect(answer).toStrictEqual({ id: "r1", participants: ["Ann", "Bo"], file: [] });
    const [url, init] = fetchMock().mock.calls[0] ?? [];
    expect(url).toBe(`${config().SUMMARY_API_BASE_URL}/recordings/r1`);
    expect(init?.method).toBe("PUT");
    expect(init?.body).toBe('{"participants":["Ann","Bo"]}');
    expect(await screen.findByText("Participants updated successfully")).toBeInTheDocument();
    expect(client.getQueryState(queryKeys.recording("k1"))?.isInvalidated).toBe(true);
  });

  it.each([
    { body: '{"message":"Too many"}', text: "Too many" },
    { body: "<html>", text: "Failed to update participants" },
  ])("a refusal says $text and rejects", async ({ body, text }) => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    fetchMock().mockResolvedValue(new Response(body, { status: 400 }));
    const { result } = renderHook(() => useUpdateParticipants(), {
      wrapper: wrapperWith(new QueryClient()),
    });
    let failure: unknown;
    await act(async () => {
      failure = await result.current.updateParticipants(input).catch((e: unknown) => e);
    });
    expect((failure as Error).message).toBe(text);
    expect(logged).toHaveBeenCalledWith("Error updating participants:", failure);
    expect(await screen.findAllByText(text)).not.toHaveLength(0);
  });
});
