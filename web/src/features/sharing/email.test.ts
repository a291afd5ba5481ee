import { describe, expect, it } from "vitest";
import { withTimeZone } from "../../test/timeZone";
import {
  buildSummaryEmailBody,
  parseRecipients,
  plainTextToEmailHtml,
  recipientsValid,
  summaryEmailSubject,
  type EmailRecording,
} from "./email";

describe("recipients", () => {
  it.each([
    { text: "a@b.co; c@d.org", out: ["a@b.co", "c@d.org"] },
    { text: " a@b.co,,c@d.org\n\te@f.io ", out: ["a@b.co", "c@d.org", "e@f.io"] },
    { text: "a@b.co , ;  ", out: ["a@b.co"] },
    { text: "   ", out: [] },
    { text: "", out: [] },
  ])("parseRecipients($text)", ({ text, out }) => {
    expect(parseRecipients(text)).toEqual(out);
  });

  it.each([
    { to: "a@b.co; c@d.org", cc: "", valid: true },
    { to: "a@b.co", cc: "c@d.org e@f.io", valid: true },
    { to: "   ", cc: "", valid: false },
    { to: "", cc: "c@d.org", valid: false },
    { to: "a@bco", cc: "", valid: false },
    { to: "a@b.co", cc: "c@localhost", valid: false },
    { to: "a@@b.co", cc: "", valid: false },
    { to: "@b.co", cc: "", valid: false },
    { to: "a@b.", cc: "", valid: false },
    { to: "a@b.co x", cc: "", valid: false },
  ])("To $to, Cc $cc: valid $valid", ({ to, cc, valid }) => {
    expect(recipientsValid(parseRecipients(to), parseRecipients(cc))).toBe(valid);
  });
});

describe("plainTextToEmailHtml", () => {
  const document = (div: string) =>
    [
      "<!doctype html>",
      '<html><body style="font-family:-apple-system,Segoe UI,Helvetica,Arial,sans-serif;color:#111;line-height:1.55;max-width:640px">',
      `<div>${div}</div>`,
      "</body></html>",
    ].join("\n");
  const link = (url: string) => `<a href="${url}" style="color:#0d9488;">${url}</a>`;

  it.each([
    { name: "plain text", text: "Hello", div: "Hello" },
    {
      name: "markup typed in the body",
      text: `<script>alert("x")</script> & 'y'`,
      div: "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;y&#39;",
    },
    { name: "line feeds and CR LF", text: "a\nb\r\nc\r", div: "a<br>b<br>c\r" },
    {
      name: "a web address",
      text: "See https://a.test/x?y=1&z=2 now",
      div: `See ${link("https://a.test/x?y=1&amp;z=2")} now`,
    },
    {
      name: "an address ending at a line break and one at a blank",
      text: "http://a.test/p\nhttps://b.test <b>",
      div: `${link("http://a.test/p")}<br>${link("https://b.test")} &lt;b&gt;`,
    },
    {
      name: "an address that tries to break out of the attribute",
      text: 'https://a.test/"onmouseover="x',
      div: `${link("https://a.test/&quot;onmouseover=&quot;x")}`,
    },
    {
      name: "a javascript: text, never a link",
      text: "javascript:alert(1)",
      div: "javascript:alert(1)",
    },
  ])("$name", ({ text, div }) => {
    expect(plainTextToEmailHtml(text)).toBe(document(div));
  });
});

describe("the summary e-mail", () => {
  const base: EmailRecording = { participants: [] };
  const web = "https://web.test/";

  it.each<{ name: string; recording: EmailRecording; lines: string[] }>([
    {
      name: "a bare recording",
      recording: { ...base, name: "  " },
      lines: ["Meeting: Untitled meeting", "", "- Sent via Quorvel AI"],
    },
    {
      name: "every part, with the summary as a list",
      recording: {
        name: " Weekly sync ",
        createdAt: "2026-03-05T14:07:00Z",
        participants: [" Ann ", "", "Bo"],
        key: "rec-1",
        summaryData: [
          { description: " The plan. ", keyPoints: ["One", " ", "Two"], conclusions: " Ship it " },
          { description: "second", keyPoints: ["no"], conclusions: "no" },
        ],
      },
      lines: [
        "Meeting: Weekly sync",
        "Date: March 5, 2026 at 02:07 PM",
        "Participants: Ann, Bo",
        "Recording: https://web.test/en/recordings/detail/rec-1",
        "",
        "Summary:",
        "The plan.",
        "",
        "Key points:",
        "  • One",
        "  • Two",
        "",
        "Conclusions:",
        "Ship it",
        "",
        "- Sent via Quorvel AI",
      ],
    },
    {
      name: "an invalid date, blank participants and blank conclusions",
      recording: {
        name: "M",
        createdAt: "not a date",
        participants: [" "],
        summaryData: { keyPoints: [], conclusions: "  " },
      },
      lines: ["Meeting: M", "", "- Sent via Quorvel AI"],
    },
  ])("$name", ({ recording, lines }) => {
    const body = withTimeZone("UTC", () => buildSummaryEmailBody(recording, web));
    expect(body.split("\n")).toEqual(lines);
  });

  it("dates the meeting in the local zone", () => {
    const body = withTimeZone("America/New_York", () =>
      buildSummaryEmailBody({ ...base, name: "M", createdAt: "2026-03-05T02:07:00Z" }, web),
    );
    expect(body.split("\n")[1]).toBe("Date: March 4, 2026 at 09:07 PM");
  });

  it.each([
    { name: " Weekly sync ", subject: "Meeting summary: Weekly sync" },
    { name: "   ", subject: "Meeting summary" },
    { name: undefined, subject: "Meeting summary" },
  ])("subject for $name", ({ name, subject }) => {
    expect(summaryEmailSubject(name === undefined ? {} : { name })).toBe(subject);
  });
});
