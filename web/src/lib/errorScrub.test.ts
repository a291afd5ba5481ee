import { describe, expect, it } from "vitest";
import { REDACTED, scrubErrorEvent } from "./errorScrub";

describe("scrubErrorEvent", () => {
  it.each([
    ["Authorization", "Bearer abc"],
    ["authorization", "Bearer abc"],
    ["Cookie", "sid=1"],
    ["COOKIE", "sid=1"],
    ["verify-secret-key", "k123"],
    ["Verify-Secret-Key", "k123"],
    ["X-GLADIA-KEY", "g123"],
    ["x-gladia-key", "g123"],
  ])("redacts the request header %s", (name, value) => {
    const event = scrubErrorEvent({ request: { headers: { [name]: value, Accept: "*/*" } } });
    expect(event.request.headers).toEqual({ [name]: REDACTED, Accept: "*/*" });
  });

  it("cuts the request address at its first question mark and drops its query and cookies", () => {
    const event = scrubErrorEvent({
      request: {
        url: "quorvel://localhost/dashboard?code=1?x",
        query_string: "code=1",
        cookies: { sid: "1" },
        headers: { Referer: "https://quorvel.example/a?token=t" },
      },
    });
    expect(event.request).toEqual({
      url: "quorvel://localhost/dashboard",
      headers: { Referer: "https://quorvel.example/a" },
    });
  });

  // The key alone opens the recording: no address of a report or a trace may carry it.
  it("writes a recording's key in every address as the route's parameter", () => {
    const sent = (before: string, now: string, query: string) => ({
      transaction: `/recordings/${now}`,
      request: {
        url: `http://localhost/recordings/${now}${query}`,
        headers: { Referer: `http://localhost/recordings/${before}` },
      },
      breadcrumbs: [
        {
          category: "navigation",
          data: { from: `/recordings/${before}`, to: `/recordings/${now}` },
        },
        {
          category: "fetch",
          data: { url: `https://api.example/public/recordings/${now}${query}` },
        },
        { category: "console", message: `no summary for /recordings/${now} yet` },
      ],
      // A streamed span's name and attributes.
      name: `/recordings/${now}`,
      attributes: { "url.path": { value: `/recordings/${now}`, type: "string" } },
    });
    expect(scrubErrorEvent(sent("K0", "K1", "?tab=2"))).toEqual(sent(":key", ":key", ""));
  });

  it.each([
    ["a file under Recordings", "/home/u/Recordings/a.js", REDACTED],
    ["a file under recordings, any case", "C:\\Users\\u\\RECORDINGS\\a.js", REDACTED],
    ["a .wav file", "/tmp/x.WAV", REDACTED],
    ["a .mp4 file after its query is cut", "/tmp/x.mp4?v=1", REDACTED],
    ["the audio dump", "/tmp/gladia-audio-1.bin", REDACTED],
    [
      "the interface's own script, without its query",
      "quorvel://localhost/assets/index-a.js?v=2",
      "quorvel://localhost/assets/index-a.js",
    ],
  ])("a stack frame naming %s", (_name, file, expected) => {
    const event = scrubErrorEvent({
      exception: {
        values: [
          {
            type: "Error",
            value: "x",
            stacktrace: { frames: [{ filename: file, abs_path: file, lineno: 3 }] },
          },
        ],
      },
    });
    expect(event.exception.values[0]!.stacktrace.frames[0]).toEqual({
      filename: expected,
      abs_path: expected,
      lineno: 3,
    });
  });

  // Every text of the report, wherever it sits.
  it.each([
    ["a recording path", "Video file does not exist: /home/u/Videos/Recordings/m.mp4", REDACTED],
    ["a media name alone", "cannot read meeting.wav", REDACTED],
    ["a media name, any case", "cannot read MEETING.MP4", REDACTED],
    ["the audio dump", "wrote gladia-audio-42", REDACTED],
    ["a bearer token", "header was Bearer eyJhbGciOi", REDACTED],
    ["a bearer token in lower case", "header was bearer eyJhbGciOi", REDACTED],
    ["a bearer token in capitals", "BEARER eyJhbGciOi", REDACTED],
    ["a service answer naming the file", "storage refused Board-Secret_mixed.wav (403)", REDACTED],
    ["501 characters", "y".repeat(501), REDACTED],
    ["500 characters", "y".repeat(500), "y".repeat(500)],
    ["an e-mail address", "no user ann.lee+x@mail.example.com here", `no user ${REDACTED} here`],
    [
      "a link's query",
      "GET https://quorvel.example/api/v1/x?token=abc&e=1 failed",
      "GET https://quorvel.example/api/v1/x failed",
    ],
    ["a path's query", "navigated to /dashboard?tab=2", "navigated to /dashboard"],
    ["a recording's key", "navigated to /recordings/k?tab=2", "navigated to /recordings/:key"],
    [
      "the recordings folder under another case",
      "C:\\Users\\u\\recordings\\notes",
      "C:\\Users\\u\\recordings\\notes",
    ],
    [
      "a query holding a media name",
      "open https://cdn.example/v?file=a.mp4",
      "open https://cdn.example/v",
    ],
    ["a plain text", "Failed to fetch", "Failed to fetch"],
    ["a media-like word", "the mp4box module", "the mp4box module"],
  ])("%s", (_name, text, expected) => {
    const event = scrubErrorEvent({
      message: text,
      exception: { values: [{ type: "Error", value: text }] },
      breadcrumbs: [
        { category: "console", message: text, data: { arguments: [text, { inner: text }] } },
      ],
      tags: { where: text },
      extra: { list: [text, [text]], nested: { deeper: { text } } },
      contexts: { state: { text } },
    });
    expect(event).toEqual({
      message: expected,
      exception: { values: [{ type: "Error", value: expected }] },
      breadcrumbs: [
        {
          category: "console",
          message: expected,
          data: { arguments: [expected, { inner: expected }] },
        },
      ],
      tags: { where: expected },
      extra: { list: [expected, [expected]], nested: { deeper: { text: expected } } },
      contexts: { state: { text: expected } },
    });
  });

  it("cuts the query of a request breadcrumb's address", () => {
    const event = scrubErrorEvent({
      breadcrumbs: [
        {
          category: "fetch",
          data: { method: "GET", url: "https://quorvel.example/s?code=9", status_code: 200 },
        },
        { category: "navigation", data: { from: "/a?x=1", to: "/b?y=2" } },
      ],
    });
    expect(event.breadcrumbs).toEqual([
      {
        category: "fetch",
        data: { method: "GET", url: "https://quorvel.example/s", status_code: 200 },
      },
      { category: "navigation", data: { from: "/a", to: "/b" } },
    ]);
  });

  it("redacts the user's e-mail address and leaves numbers, truth values and the given report alone", () => {
    const given = {
      user: { id: "7", email: "a@b.example" },
      timestamp: 1.5,
      extra: { ok: true, n: null },
    };
    expect(scrubErrorEvent(given)).toEqual({
      user: { id: "7", email: REDACTED },
      timestamp: 1.5,
      extra: { ok: true, n: null },
    });
    expect(given.user.email).toBe("a@b.example");
  });
});
