import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { RequestTimeoutError } from "../../lib/api/client";
import { config } from "../../lib/settings";
import { installFakeBridge } from "../../test/fakeBridge";
import { changePassword, deleteAccount, updateProfile } from "./authService";

let fetchMock: ReturnType<typeof vi.fn<typeof fetch>>;
const AUTH = config().AUTH_API_BASE_URL;

beforeEach(() => {
  fetchMock = vi.fn<typeof fetch>(async () => new Response("{}", { status: 200 }));
  vi.stubGlobal("fetch", fetchMock);
  installFakeBridge({
    get_auth_headers: () => ({ Authorization: "Bearer old" }),
    refresh_auth_and_get_headers: () => ({ Authorization: "Bearer new" }),
  });
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

const requests = [
  {
    name: "updateProfile",
    send: () => updateProfile({ firstName: "Ada" }),
    method: "PUT",
    path: "/user",
    fallback: "Failed to update profile information",
    bothGive: "M",
  },
  {
    name: "changePassword",
    send: () => changePassword({ currentPassword: "a", newPassword: "b" }),
    method: "PUT",
    path: "/user/change-password",
    fallback: "Failed to change password",
    bothGive: "E",
  },
  {
    name: "deleteAccount",
    send: () => deleteAccount(),
    method: "DELETE",
    path: "/user",
    fallback: "Failed to delete account",
    bothGive: "M",
  },
];

describe.each(requests)("$name", ({ send, method, path, fallback, bothGive }) => {
  it("takes one refresh on an expired token and sends again with the fresh authorisation", async () => {
    fetchMock
      .mockResolvedValueOnce(new Response('{"message":"expired"}', { status: 401 }))
      .mockResolvedValueOnce(new Response('{"data":{}}', { status: 200 }));
    await send();
    const sent = fetchMock.mock.calls.map(([url, init]) => [
      url,
      init?.method,
      new Headers(init?.headers).get("authorization"),
      new Headers(init?.headers).get("verify-secret-key"),
    ]);
    expect(sent).toEqual([
      [AUTH + path, method, "Bearer old", config().API_VERIFY_SECRET_KEY],
      [AUTH + path, method, "Bearer new", config().API_VERIFY_SECRET_KEY],
    ]);
  });

  it("ends a hung answer after 30 s with the time-out text", async () => {
    vi.useFakeTimers();
    fetchMock.mockImplementation(
      (_url, init) =>
        new Promise((_resolve, reject) =>
          init?.signal?.addEventListener("abort", () =>
            reject(new DOMException("aborted", "AbortError")),
          ),
        ),
    );
    const outcome = send().catch((error: unknown) => error);
    await vi.advanceTimersByTimeAsync(30_000);
    const error = await outcome;
    expect(error).toBeInstanceOf(RequestTimeoutError);
    expect((error as Error).message).toBe(
      "Request timeout: The request took longer than 30 seconds to complete. Please check your internet connection and try again.",
    );
  });

  it.each([
    { name: "both members", body: '{"error":"E","message":"M"}' },
    { name: "a message", body: '{"message":"M"}' },
    { name: "a page", body: "<html>" },
  ])("fails with the answer's words: $name", async ({ name, body }) => {
    fetchMock.mockResolvedValue(new Response(body, { status: 400 }));
    const text = { "both members": bothGive, "a message": "M", "a page": fallback }[name];
    await expect(send()).rejects.toThrow(new Error(text));
  });
});
