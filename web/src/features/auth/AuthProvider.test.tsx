import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, render, screen, waitFor } from "@testing-library/react";
import { StrictMode, useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import { config } from "../../lib/settings";
import type { FakeAnswers } from "../../test/bridgeAnswers";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { AuthProvider, useAuth, type AuthContextValue } from "./AuthProvider";

const USER = {
  id: 7,
  email: "ada@quorvel.example",
  firstName: "Ada",
  lastName: "Lovelace",
  fullName: "Ada Lovelace",
};
const HEADERS = { "Content-Type": "application/json", Authorization: "Bearer a1" };

let bridge: FakeBridge;
let fetchMock: ReturnType<typeof vi.fn<typeof fetch>>;
let auth: AuthContextValue;
let events: string[];

function Probe() {
  const value = useAuth();
  useEffect(() => {
    auth = value;
  });
  return (
    <p data-testid="state">
      {value.isLoading ? "loading" : (value.user?.fullName ?? "signed out")}
    </p>
  );
}

function commands(table: FakeAnswers) {
  bridge.answer(table, { onCall: (cmd) => events.push(`invoke ${cmd}`) });
}

function renderProvider({ strict = false } = {}) {
  const tree = (
    <QueryClientProvider client={new QueryClient()}>
      <ToastProvider>
        <AuthProvider>
          <Probe />
        </AuthProvider>
      </ToastProvider>
    </QueryClientProvider>
  );
  return render(strict ? <StrictMode>{tree}</StrictMode> : tree);
}

const settled = () =>
  waitFor(() => expect(screen.getByTestId("state")).not.toHaveTextContent("loading"));
const json = (body: unknown, status = 200) => new Response(JSON.stringify(body), { status });
const invoked = (cmd: string) => bridge.invoke.mock.calls.filter(([c]) => c === cmd);

beforeEach(() => {
  events = [];
  bridge = installFakeBridge();
  fetchMock = vi.fn<typeof fetch>();
  vi.stubGlobal("fetch", fetchMock);
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("restore at start", () => {
  it.each([
    {
      name: "no stored tokens: signed out without asking the service",
      table: { get_auth_headers: () => null },
      responses: [],
      state: "signed out",
      cleared: true,
    },
    {
      name: "stored tokens and a user: signed in",
      table: { get_auth_headers: () => HEADERS },
      responses: [() => json({ data: { user: USER } })],
      state: "Ada Lovelace",
      cleared: false,
    },
    {
      name: "an expired access token: signed out without a refresh, tokens deleted",
      stored: USER,
      table: {
        get_auth_headers: () => HEADERS,
        refresh_auth_and_get_headers: () => ({ Authorization: "Bearer a2" }),
      },
      responses: [() => json({ message: "expired" }, 401)],
      state: "signed out",
      cleared: true,
    },
    {
      name: "tokens the service refuses: signed out, tokens deleted",
      table: {
        get_auth_headers: () => HEADERS,
        refresh_auth_and_get_headers: () => {
          throw "Token refresh failed (401): invalid";
        },
      },
      responses: [() => json({}, 401)],
      state: "signed out",
      cleared: true,
    },
    {
      name: "offline: signed out, tokens deleted",
      stored: USER,
      table: { get_auth_headers: () => HEADERS },
      responses: [
        () => {
          throw new TypeError("Failed to fetch");
        },
      ],
      state: "signed out",
      cleared: true,
    },
    {
      name: "a failing service: signed out, tokens deleted",
      stored: USER,
      table: { get_auth_headers: () => HEADERS },
      responses: [() => json({}, 503)],
      state: "signed out",
      cleared: true,
    },
    {
      name: "an answer that is not JSON: signed out, tokens deleted",
      stored: USER,
      table: { get_auth_headers: () => HEADERS },
      responses: [() => new Response("<html>", { status: 200 })],
      state: "signed out",
      cleared: true,
    },
    {
      name: "the stored sign-in cannot be read: signed out, tokens deleted",
      stored: USER,
      table: {
        get_auth_headers: () => {
          throw "keyring locked";
        },
      },
      responses: [],
      state: "signed out",
      cleared: true,
    },
  ])("$name", async ({ table, responses, state, cleared, stored }) => {
    if (stored) localStorage.setItem("userInfo", JSON.stringify(stored));
    localStorage.setItem("recording-settings", "{}");
    localStorage.setItem("live-translation-enabled", "true");
    localStorage.setItem("live-captions-enabled", "true");
    commands(table);
    for (const r of responses) fetchMock.mockImplementationOnce(async () => r());
    renderProvider();
    await settled();
    expect(screen.getByTestId("state")).toHaveTextContent(state);
    expect(fetchMock).toHaveBeenCalledTimes(responses.length);
    expect(invoked("clear_auth_tokens").length).toBe(cleared ? 1 : 0);
    expect(invoked("refresh_auth_and_get_headers")).toHaveLength(0);
    expect(localStorage.getItem("recording-settings")).toBe(cleared ? null : "{}");
    expect(localStorage.getItem("userInfo") !== null).toBe(!cleared);
    expect(localStorage.getItem("live-translation-enabled")).toBe("true");
    // The caption switch is the user's, as the recording settings are: a sign-out takes it.
    expect(localStorage.getItem("live-captions-enabled")).toBe(cleared ? null : "true");
    if (responses.length) {
      const [url, init] = fetchMock.mock.calls[0] ?? [];
      expect(url).toBe(`${config().AUTH_API_BASE_URL}/user`);
      expect(new Headers(init?.headers).get("verify-secret-key")).toBeNull();
      expect(new Headers(init?.headers).get("authorization")).toBe("Bearer a1");
    }
  });
});

describe("e-mail sign-in", () => {
  beforeEach(() => {
    commands({ get_auth_headers: () => null });
  });

  it("hands the tokens to the core before showing the user signed in", async () => {
    renderProvider();
    await settled();
    let release!: () => void;
    commands({
      update_auth_tokens: () => new Promise<null>((resolve) => (release = () => resolve(null))),
    });
    fetchMock.mockResolvedValueOnce(
      json({ data: { user: USER, accessToken: "a1", refreshToken: "r1" } }),
    );
    let answer: Promise<unknown>;
    act(() => {
      answer = auth.handleLoginWithEmail({ email: USER.email, password: "pw" });
    });
    await waitFor(() => expect(invoked("update_auth_tokens")).toHaveLength(1));
    expect(screen.getByTestId("state")).toHaveTextContent("signed out");
    expect(invoked("update_auth_tokens")[0]?.[1]).toEqual({
      accessToken: "a1",
      refreshToken: "r1",
      authApiBaseUrl: config().AUTH_API_BASE_URL,
    });
    expect(JSON.parse(localStorage.getItem("userInfo") ?? "null")).toEqual(USER);
    await act(async () => {
      release();
      await answer;
    });
    expect(screen.getByTestId("state")).toHaveTextContent("Ada Lovelace");
    expect(await screen.findByText("Login successful")).toBeInTheDocument();
  });

  it("stays signed out when the core cannot keep the tokens", async () => {
    renderProvider();
    await settled();
    commands({
      update_auth_tokens: () => {
        throw "Persist failed: disk full";
      },
    });
    fetchMock.mockResolvedValueOnce(json({ data: { user: USER, accessToken: "a1" } }));
    await act(async () => {
      expect(
        await auth.handleLoginWithEmail({ email: USER.email, password: "pw" }),
      ).toBeUndefined();
    });
    expect(screen.getByTestId("state")).toHaveTextContent("signed out");
    expect(localStorage.getItem("userInfo")).toBeNull();
    expect(invoked("update_auth_tokens")[0]?.[1]).toMatchObject({ refreshToken: null });
    expect(await screen.findByText("Persist failed: disk full")).toBeInTheDocument();
  });

  it("shows the service's error text as the failure", async () => {
    renderProvider();
    await settled();
    fetchMock.mockResolvedValueOnce(json({ error: "Wrong password", message: "x" }, 400));
    await act(async () => {
      await auth.handleLoginWithEmail({ email: USER.email, password: "bad" });
    });
    expect(await screen.findByText("Login failed")).toBeInTheDocument();
    expect(screen.getByText("Wrong password")).toBeInTheDocument();
    expect(invoked("update_auth_tokens")).toHaveLength(0);
  });

  it("sign-up does not sign in", async () => {
    renderProvider();
    await settled();
    fetchMock.mockResolvedValueOnce(json({ data: { user: USER } }));
    await act(async () => {
      expect(
        await auth.handleSignUpWithEmail({
          email: USER.email,
          password: "123456",
          firstName: "Ada",
          lastName: "Lo",
        }),
      ).toEqual(USER);
    });
    expect(JSON.parse(String(fetchMock.mock.calls[0]?.[1]?.body))).toMatchObject({
      platform: "desktop",
    });
    expect(screen.getByTestId("state")).toHaveTextContent("signed out");
    expect(
      await screen.findByText("Please check your email to verify your account"),
    ).toBeInTheDocument();
  });
});

describe("profile merge", () => {
  it.each([
    { part: { lastName: "Byron" }, fullName: "Ada Byron" },
    { part: { firstName: "Augusta" }, fullName: "Augusta Lovelace" },
    { part: { avatar: "https://x.example/a.png" }, fullName: "Ada Lovelace" },
  ])("$part gives $fullName", async ({ part, fullName }) => {
    commands({ get_auth_headers: () => HEADERS });
    fetchMock.mockResolvedValueOnce(json({ data: { user: USER } }));
    renderProvider();
    await settled();
    await act(async () => auth.updateUserState(part));
    await waitFor(() => expect(screen.getByTestId("state")).toHaveTextContent(fullName));
    expect(screen.getByTestId("state")).toHaveTextContent(fullName);
    expect(JSON.parse(localStorage.getItem("userInfo") ?? "{}")).toMatchObject({
      ...part,
      fullName,
    });
  });
});

describe("under StrictMode", () => {
  it("restores once and writes the merged profile once", async () => {
    commands({ get_auth_headers: () => HEADERS });
    fetchMock.mockResolvedValueOnce(json({ data: { user: USER } }));
    renderProvider({ strict: true });
    await settled();
    expect(invoked("get_auth_headers")).toHaveLength(1);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    const writes = vi.spyOn(Storage.prototype, "setItem");
    await act(async () => auth.updateUserState({ lastName: "Byron" }));
    await waitFor(() => expect(screen.getByTestId("state")).toHaveTextContent("Ada Byron"));
    expect(writes.mock.calls.filter(([key]) => key === "userInfo")).toHaveLength(1);
  });

  it("warns once when no user is signed in", async () => {
    commands({ get_auth_headers: () => null });
    renderProvider({ strict: true });
    await settled();
    const warn = vi.mocked(console.warn);
    warn.mockClear();
    act(() => auth.updateUserState({ lastName: "Byron" }));
    expect(
      warn.mock.calls.filter(([line]) => String(line).startsWith("Cannot update")),
    ).toHaveLength(1);
  });
});

describe("logout", () => {
  it("sweeps the signed-in user's keys, the caption switch among them, and keeps the window's own", async () => {
    commands({ get_auth_headers: () => HEADERS });
    localStorage.setItem("userInfo", JSON.stringify(USER));
    fetchMock.mockResolvedValueOnce(json({ data: { user: USER } }));
    renderProvider();
    await waitFor(() => expect(screen.getByTestId("state")).toHaveTextContent("Ada Lovelace"));
    localStorage.setItem("recording-settings", '{"format":"mp4"}');
    localStorage.setItem("live-captions-enabled", "true");
    localStorage.setItem("qai_locale", "fr");
    await act(async () => {
      await auth.logout();
    });
    for (const key of ["userInfo", "recording-settings", "live-captions-enabled"])
      expect(localStorage.getItem(key), key).toBeNull();
    expect(localStorage.getItem("qai_locale")).toBe("fr");
    expect(invoked("clear_auth_tokens")).toHaveLength(1);
  });
});
