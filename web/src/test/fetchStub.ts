import { afterEach, beforeEach, vi, type Mock } from "vitest";
import { installFakeBridge } from "./fakeBridge";

/**
 * Gives every test of the calling file a fresh `fetch` stub (answering "{}" until a test says
 * otherwise) and a core that answers null; answers the current test's stub.
 */
export function stubFetchPerTest(): () => Mock<typeof fetch> {
  let fetchMock: Mock<typeof fetch>;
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
  return () => fetchMock;
}
