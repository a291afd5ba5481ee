import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { changeLanguageForTest } from "../../test/i18nTest";
import type { FakeAnswers } from "../../test/bridgeAnswers";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { config } from "../settings";
import {
  apiFetch,
  apiPost,
  buildAuthHeaders,
  isRequestTimeout,
  RequestTimeoutError,
} from "./client";

const SUMMARY = config().SUMMARY_API_BASE_URL;
const KEY = config().API_VERIFY_SECRET_KEY;

let fetchMock: ReturnType<typeof vi.fn<typeof fetch>>;
let bridge: FakeBridge;

function sent(call: number) {
  const init = fetchMock.mock.calls[call]?.[1] ?? {};
  return { url: fetchMock.mock.calls[call]?.[0], headers: new Headers(init.headers), init };
}

/** The bridge answers the two header commands from a table; others resolve null. */
const answerCommands = (answers: FakeAnswers) => bridge.answer(answers);

beforeEach(() => {
  fetchMock = vi.fn<typeof fetch>(async () => new Response("{}", { status: 200 }));
  vi.stubGlobal("fetch", fetchMock);
  bridge = installFakeBridge();
  answerCommands({
    get_auth_headers: () => ({ "Content-Type": "application/json", Authorization: "Bearer old" }),
    refresh_auth_and_get_headers: () => ({
      "Content-Type": "application/json",
      Authorization: "Bearer new",
    }),
  });
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("header sets", () => {
  it.each([
    { name: "an object", answer: { Authorization: "Bearer t", "X-Extra": "1" }, auth: "Bearer t" },
    { name: "null", answer: null, auth: null },
    { name: "a list", answer: ["Bearer t"], auth: null },
    { name: "a failure", answer: "fail", auth: null },
  ])("authorised headers when the core answers $name", async ({ answer, auth }) => {
    bridge.invoke.mockImplementation(async () => {
      if (answer === "fail") throw "No access";
      return answer;
    });
    const headers = await buildAuthHeaders();
    expect(headers["Content-Type"]).toBe("application/json");
    expect(headers["verify-secret-key"]).toBe(KEY);
    expect(headers.Authorization ?? null).toBe(auth);
  });
});

describe("apiFetch header precedence", () => {
  it("custom headers lose to the authorised set, which loses to the caller's own", async () => {
    await apiFetch(`${SUMMARY}/recordings`, {
      customHeaders: {
        Authorization: "Bearer custom",
        "X-Custom": "c",
        "verify-secret-key": "custom",
      },
      headers: { "Content-Type": "text/plain", "X-Own": "o" },
    });
    const { headers } = sent(0);
    expect(headers.get("authorization")).toBe("Bearer old");
    expect(headers.get("verify-secret-key")).toBe(KEY);
    expect(headers.get("content-type")).toBe("text/plain");
    expect(headers.get("x-custom")).toBe("c");
    expect(headers.get("x-own")).toBe("o");
  });

  it("a caller's Authorization wins over the core's", async () => {
    await apiFetch(`${SUMMARY}/recordings`, { headers: { Authorization: "Bearer mine" } });
    expect(sent(0).headers.get("authorization")).toBe("Bearer mine");
  });

  it("skipAuth sends only the custom and own headers and never refreshes", async () => {
    fetchMock.mockResolvedValue(new Response("", { status: 401 }));
    const response = await apiFetch(`${SUMMARY}/public/x`, {
      skipAuth: true,
      customHeaders: { "X-Custom": "c" },
    });
    expect(response.status).toBe(401);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(sent(0).headers.get("authorization")).toBeNull();
    expect(sent(0).headers.get("verify-secret-key")).toBeNull();
    expect(bridge.invoke).not.toHaveBeenCalled();
  });

  it.each([
    "https://elsewhere.example/summary-api/api/v1/recordings",
    "https://quorvel.example/summary-api/api/v10/recordings",
    "http://quorvel.example/summary-api/api/v1/recordings",
    "/relative/path",
  ])("sends no token or shared key to %s, and does not refresh on its 401", async (url) => {
    fetchMock.mockResolvedValue(new Response("", { status: 401 }));
    await apiFetch(url, { customHeaders: { "X-Custom": "c" } });
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(sent(0).headers.get("authorization")).toBeNull();
    expect(sent(0).headers.get("verify-secret-key")).toBeNull();
    expect(sent(0).headers.get("x-custom")).toBe("c");
    expect(bridge.invoke).not.toHaveBeenCalled();
  });
});

describe("multipart bodies", () => {
  it("never carry a Content-Type, also on the resend", async () => {
    fetchMock
      .mockResolvedValueOnce(new Response("", { status: 401 }))
      .mockResolvedValueOnce(new Response("{}", { status: 200 }));
    const form = new FormData();
    form.append("file", new Blob(["abc"]), "a.wav");
    const response = await apiFetch(`${SUMMARY}/summary`, {
      method: "POST",
      body: form,
      customHeaders: { "Content-Type": "application/json" },
      headers: { "Content-Type": "application/json" },
    });
    expect(response.status).toBe(200);
    expect(fetchMock).toHaveBeenCalledTimes(2);
    for (const call of [0, 1]) {
      expect(sent(call).headers.has("content-type")).toBe(false);
      expect(sent(call).init.body).toBe(form);
    }
    expect(sent(1).headers.get("authorization")).toBe("Bearer new");
  });
});

describe("401 and the shared refresh", () => {
  it("two concurrent 401s cause one refresh and two resends", async () => {
    let release!: () => void;
    const gate = new Promise<void>((resolve) => (release = resolve));
    answerCommands({
      get_auth_headers: () => ({ Authorization: "Bearer old" }),
      refresh_auth_and_get_headers: async () => {
        await gate;
        return { Authorization: "Bearer new" };
      },
    });
    fetchMock.mockImplementation(async (_url, init) =>
      new Headers(init?.headers).get("authorization") === "Bearer new"
        ? new Response("{}", { status: 200 })
        : new Response("", { status: 401 }),
    );
    const a = apiFetch(`${SUMMARY}/recordings`);
    const b = apiFetch(`${SUMMARY}/folders`);
    await vi.waitFor(() => expect(fetchMock).toHaveBeenCalledTimes(2));
    release();
    const [ra, rb] = await Promise.all([a, b]);
    expect([ra.status, rb.status]).toEqual([200, 200]);
    const refreshes = bridge.invoke.mock.calls.filter(
      ([cmd]) => cmd === "refresh_auth_and_get_headers",
    );
    expect(refreshes).toHaveLength(1);
    expect(fetchMock).toHaveBeenCalledTimes(4);

    // The slot is empty again: a later 401 starts a new refresh.
    await apiFetch(`${SUMMARY}/tags`);
    expect(
      bridge.invoke.mock.calls.filter(([cmd]) => cmd === "refresh_auth_and_get_headers"),
    ).toHaveLength(2);
  });

  it("a resend answered 401 again is handed to the caller", async () => {
    fetchMock.mockResolvedValue(new Response("", { status: 401 }));
    const response = await apiFetch(`${SUMMARY}/recordings`);
    expect(response.status).toBe(401);
    expect(fetchMock).toHaveBeenCalledTimes(2);
  });

  it("a failed refresh answers the first 401 and logs it", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    answerCommands({
      get_auth_headers: () => ({ Authorization: "Bearer old" }),
      refresh_auth_and_get_headers: () => {
        throw "No refresh token";
      },
    });
    const first = new Response("first", { status: 401 });
    fetchMock.mockResolvedValueOnce(first);
    expect(await apiFetch(`${SUMMARY}/recordings`)).toBe(first);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(error).toHaveBeenCalledWith("Token refresh failed:", "No refresh token");
  });
});

describe("time-out", () => {
  function hangingFetch() {
    fetchMock.mockImplementation(
      (_url, init) =>
        new Promise((_resolve, reject) => {
          init?.signal?.addEventListener("abort", () =>
            reject(new DOMException("aborted", "AbortError")),
          );
        }),
    );
  }

  it.each([
    { timeout: undefined, seconds: 30 },
    { timeout: 2_400, seconds: 2 },
  ])("aborts after $timeout ms with the typed time-out error", async ({ timeout, seconds }) => {
    vi.useFakeTimers();
    hangingFetch();
    const pending = apiFetch(
      `${SUMMARY}/recordings`,
      timeout === undefined ? {} : { timeout },
    ).catch((e: unknown) => e);
    await vi.advanceTimersByTimeAsync((timeout ?? 30_000) + 1);
    const error = await pending;
    expect(error).toBeInstanceOf(RequestTimeoutError);
    expect((error as RequestTimeoutError).timeoutSeconds).toBe(seconds);
    expect((error as Error).message).toBe(
      `Request timeout: The request took longer than ${seconds} seconds to complete. Please check your internet connection and try again.`,
    );
  });

  it("is recognised by its type in every language, with the translated text", async () => {
    vi.useFakeTimers();
    hangingFetch();
    await changeLanguageForTest("fr", async () => {
      const pending = apiFetch(`${SUMMARY}/recordings`, { timeout: 1000 }).catch((e: unknown) => e);
      await vi.advanceTimersByTimeAsync(1001);
      const error = await pending;
      expect(isRequestTimeout(error)).toBe(true);
      expect((error as Error).message).toContain("1 secondes");
    });
  });

  it("a request with its own signal has no timer; its abort reads as the time-out", async () => {
    vi.useFakeTimers();
    hangingFetch();
    const controller = new AbortController();
    const pending = apiFetch(`${SUMMARY}/recordings`, {
      signal: controller.signal,
      timeout: 5000,
    }).catch((e: unknown) => e);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    controller.abort();
    const error = await pending;
    expect(isRequestTimeout(error)).toBe(true);
    expect((error as RequestTimeoutError).timeoutSeconds).toBe(5);
  });

  it("a resend that times out answers the first 401", async () => {
    vi.useFakeTimers();
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const first = new Response("", { status: 401 });
    fetchMock.mockResolvedValueOnce(first);
    fetchMock.mockImplementationOnce(
      (_url, init) =>
        new Promise((_resolve, reject) => {
          init?.signal?.addEventListener("abort", () =>
            reject(new DOMException("aborted", "AbortError")),
          );
        }),
    );
    const pending = apiFetch(`${SUMMARY}/recordings`, { timeout: 1000 });
    await vi.advanceTimersByTimeAsync(1001);
    expect(await pending).toBe(first);
    expect(error.mock.calls[0]?.[0]).toBe("Token refresh failed:");
    expect(isRequestTimeout(error.mock.calls[0]?.[1])).toBe(true);
  });

  it("other transport failures pass unchanged", async () => {
    const failure = new TypeError("Failed to fetch");
    fetchMock.mockRejectedValue(failure);
    await expect(apiFetch(`${SUMMARY}/recordings`)).rejects.toBe(failure);
  });
});

describe("shortcuts", () => {
  it.each([
    { body: { a: 1 }, sentBody: '{"a":1}' },
    { body: undefined, sentBody: undefined },
  ])("apiPost encodes $body", async ({ body, sentBody }) => {
    await apiPost(`${SUMMARY}/recordings/1/retry`, body);
    expect(sent(0).init.method).toBe("POST");
    expect(sent(0).init.body).toBe(sentBody);
  });
});
