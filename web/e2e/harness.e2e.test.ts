// The suite's own stage: the policy its server sends beside the core's, and answers of the REST
// handlers as the page's code receives them.
import { describe, expect, it } from "vitest";
import { GET_USER, LOGIN, currentUser, emptyLibrary, signedIn } from "./fixtures";
import {
  aborted,
  builtScriptHashes,
  corePolicyDirectives,
  delayed,
  emptyBody,
  held,
  noContent,
  notJson,
  servicePath,
  settings,
  telemetrySources,
  type ApiAnswer,
  type ApiRequest,
  type TestPage,
} from "./harness";
import { browserSuite } from "./suite";

const suite = browserSuite();

type Directives = [name: string, value: string][];

function parsePolicy(policy: string): Directives {
  return policy
    .split(";")
    .map((d) => d.trim())
    .filter(Boolean)
    .map((d) => {
      const at = d.indexOf(" ");
      return at < 0 ? [d, ""] : [d.slice(0, at), d.slice(at + 1).trim()];
    });
}

/**
 * Where a served policy departs from the core's: a directive missing, added, out of order or
 * with another value. Only connect-src may differ (it names the services of the settings);
 * script-src is the core's with the built scripts' hashes.
 */
function departures(served: Directives, core: Directives, hashes: string[]): string[] {
  const out: string[] = [];
  const names = (list: Directives) => list.map(([name]) => name).join(" ");
  if (names(served) !== names(core)) out.push(`directives: ${names(served)}`);
  const servedValues = new Map(served);
  for (const [name, value] of core) {
    if (name === "connect-src") continue;
    const expected = name === "script-src" ? [value, ...hashes].join(" ") : value;
    if (servedValues.get(name) !== expected) out.push(`${name}: ${servedValues.get(name)}`);
  }
  return out;
}

describe("the suite's content-security policy", () => {
  const core = corePolicyDirectives();

  it("is the core's in every directive but connect-src, which admits the configured services", async () => {
    const response = await fetch(`${suite.origin}/index.html`);
    const served = parsePolicy(response.headers.get("content-security-policy") ?? "");
    expect(departures(served, core, builtScriptHashes())).toEqual([]);
    const connect = new Map(served).get("connect-src")?.split(" ") ?? [];
    expect(connect[0]).toBe("'self'");
    for (const key of ["AUTH_API_BASE_URL", "STORAGE_API_BASE_URL", "SUMMARY_API_BASE_URL"])
      expect(connect).toContain(new URL(settings[key] ?? "").origin);
    // The speech service's session request and its socket.
    const speech = new URL(settings.GLADIA_API_BASE_URL ?? "");
    expect(connect).toEqual(expect.arrayContaining([speech.origin, `wss://${speech.host}`]));
    // The telemetry hosts as the core admits them (the build keeps the settings' hosts below them).
    expect(telemetrySources()).toHaveLength(2);
    for (const source of telemetrySources()) expect(connect).toContain(source);
    // The core's list has the directives the page relies on, media-src among them.
    expect(core.map(([name]) => name)).toContain("media-src");
  });

  const hashes = ["'sha256-abc='"];
  const planted: { name: string; change: (d: Directives) => Directives; found: string[] }[] = [
    {
      name: "a directive left out",
      change: (d) => d.filter(([name]) => name !== "media-src"),
      found: ["directives:", "media-src: undefined"],
    },
    {
      name: "another value",
      change: (d) => d.map(([n, v]) => [n, n === "img-src" ? `${v} http:` : v]),
      found: ["img-src:"],
    },
    {
      name: "a script hash missing",
      change: (d) => d.map(([n, v]) => [n, n === "script-src" ? v.replace(hashes[0]!, "") : v]),
      found: ["script-src:"],
    },
    {
      name: "a directive of its own",
      change: (d) => [...d, ["worker-src", "'self'"]],
      found: ["directives:"],
    },
    { name: "other services to connect to", change: (d) => d.map(connectTo), found: [] },
  ];
  function connectTo([name, value]: [string, string]): [string, string] {
    return [name, name === "connect-src" ? `${value} https://other.example` : value];
  }

  it.each(planted)("tells $name apart", ({ change, found }) => {
    const served = change(
      core.map(([n, v]) => [n, n === "script-src" ? [v, ...hashes].join(" ") : v]),
    );
    const seen = departures(served, core, hashes);
    expect(seen).toHaveLength(found.length);
    found.forEach((start, i) => expect(seen[i]).toMatch(new RegExp(`^${start}`)));
  });
});

/** How the page's fetch, as the REST client makes it, receives an answer. */
interface Seen {
  status?: number;
  ok?: boolean;
  contentType?: string | null;
  text?: string;
  /** The body as `Response.json` reads it, or the name of the error it throws. */
  json?: unknown;
  /** The name of the error the request failed with. */
  failed?: string;
}

function seenByPage(t: TestPage, url: string): Promise<Seen> {
  return t.page.evaluate(async (u) => {
    try {
      const response = await fetch(u, { headers: { "Content-Type": "application/json" } });
      const copy = response.clone();
      let json: unknown;
      try {
        json = await response.json();
      } catch (error) {
        json = (error as Error).name;
      }
      return {
        status: response.status,
        ok: response.ok,
        contentType: response.headers.get("content-type"),
        text: await copy.text(),
        json,
      };
    } catch (error) {
      return { failed: (error as Error).name };
    }
  }, url);
}

const PROBE = "/harness/probe";
const probeUrl = () => `${settings.SUMMARY_API_BASE_URL}${PROBE}`;
const PROBE_KEY = `GET ${servicePath("SUMMARY_API_BASE_URL", PROBE)}`;

describe("REST handlers", () => {
  const page = `<html><body><h1>502 Bad Gateway</h1></body></html>`;
  const answers: { name: string; answer: ApiAnswer; seen: Seen }[] = [
    {
      name: "a JSON body",
      answer: { body: { data: { id: 7 } } },
      seen: {
        status: 200,
        ok: true,
        contentType: "application/json",
        text: '{"data":{"id":7}}',
        json: { data: { id: 7 } },
      },
    },
    {
      name: "204 without a body",
      answer: noContent(),
      seen: { status: 204, ok: true, contentType: null, text: "", json: "SyntaxError" },
    },
    {
      name: "an empty JSON body",
      answer: emptyBody(),
      seen: {
        status: 200,
        ok: true,
        contentType: "application/json",
        text: "",
        json: "SyntaxError",
      },
    },
    {
      name: "a body that is not JSON",
      answer: notJson(502),
      seen: { status: 502, ok: false, contentType: "text/html", text: page, json: "SyntaxError" },
    },
    {
      name: "no answer: the connection is reset",
      answer: aborted(),
      seen: { failed: "TypeError" },
    },
  ];

  it.each(answers)("the page receives $name", async ({ answer, seen }) => {
    const t = await suite.open({ [PROBE_KEY]: () => answer });
    await t.page.goto(`${suite.origin}/`);
    expect(await seenByPage(t, probeUrl())).toEqual(seen);
    expect(t.api.map((r) => `${r.method} ${r.path}`)).toEqual([PROBE_KEY]);
  });

  it("a held sign-in keeps the page on the form, tokens untouched, until it is released", async () => {
    const login = held(signedIn);
    const t = await suite.open({ [LOGIN]: login.handler, ...emptyLibrary });
    await t.page.goto(`${suite.origin}/`);
    await t.page.getByPlaceholder("Work email").fill("ada@quorvel.example");
    await t.page.getByPlaceholder("Password").fill("correct horse");
    await t.page.getByRole("button", { name: "CONTINUE WITH EMAIL" }).click();

    const request: ApiRequest = await login.arrived;
    expect(request.body).toEqual({ email: "ada@quorvel.example", password: "correct horse" });
    expect(new URL(t.page.url()).pathname).toBe("/");
    expect((await t.calls()).map((c) => c.cmd)).not.toContain("update_auth_tokens");

    login.release();
    await expect.poll(() => t.page.getByTestId("page-title").textContent()).toBe("Dashboard");
    expect((await t.calls()).filter((c) => c.cmd === "update_auth_tokens")).toHaveLength(1);
    expect(login.requests).toHaveLength(1);
  });

  it("a held answer the test never releases does not keep the page from closing", async () => {
    const probe = held(() => ({ body: {} }));
    const t = await suite.open({ [PROBE_KEY]: probe.handler });
    await t.page.goto(`${suite.origin}/`);
    void seenByPage(t, probeUrl()).catch(() => {});
    await probe.arrived;
    await t.close();
  });

  it("a delayed answer reaches the page no sooner than its delay", async () => {
    const DELAY_MS = 1500;
    let arrivedAt = 0;
    const t = await suite.open(
      {
        [GET_USER]: (request) => {
          arrivedAt = Date.now();
          return delayed(DELAY_MS, currentUser)(request);
        },
        ...emptyLibrary,
      },
      { tokens: { accessToken: "stored-acc" } },
    );
    await t.page.goto(`${suite.origin}/dashboard`);
    await expect
      .poll(() => t.page.getByTestId("header-user-name").textContent())
      .toBe("Ada Lovelace");
    expect(arrivedAt).toBeGreaterThan(0);
    expect(Date.now() - arrivedAt).toBeGreaterThanOrEqual(DELAY_MS);
  });
});
