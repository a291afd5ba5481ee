import { fireEvent, render, screen } from "@testing-library/react";
import { createElement } from "react";
import { describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../test/fakeBridge";
import { externalLinkUrl, handleExternalLinkClick, openExternalLink, sanitizeHtml } from "./html";

describe("sanitizeHtml", () => {
  it.each([
    { name: "a script element", html: "<p>a</p><script>alert(1)</script>", out: "<p>a</p>" },
    { name: "an inline event handler", html: '<p onclick="alert(1)">a</p>', out: "<p>a</p>" },
    { name: "an error handler on an image", html: '<img src="x" onerror="alert(1)">b', out: "b" },
    { name: "a style element", html: "<style>p{}</style><em>x</em>", out: "<em>x</em>" },
    { name: "an iframe", html: '<iframe src="https://a.test"></iframe>c', out: "c" },
    { name: "a form and its button", html: "<form><button>go</button></form>", out: "go" },
    {
      name: "style and id attributes",
      html: '<span style="color:red" id="i">s</span>',
      out: "<span>s</span>",
    },
    {
      name: "data and aria attributes",
      html: '<b data-x="1" aria-label="l">b</b>',
      out: "<b>b</b>",
    },
    { name: "an svg with a handler", html: '<svg onload="alert(1)"><circle/></svg>d', out: "d" },
    { name: "a javascript: link", html: '<a href="javascript:alert(1)">x</a>', out: "<a>x</a>" },
    {
      name: "a javascript: link in capitals and blanks",
      html: '<a href=" JaVaScRiPt:alert(1)">x</a>',
      out: "<a>x</a>",
    },
    {
      name: "an entity-encoded javascript: link",
      html: '<a href="&#106;avascript:alert(1)">x</a>',
      out: "<a>x</a>",
    },
    {
      name: "a data: link",
      html: '<a href="data:text/html,<script>1</script>">x</a>',
      out: "<a>x</a>",
    },
    { name: "a file: link", html: '<a href="file:///etc/passwd">x</a>', out: "<a>x</a>" },
    { name: "a relative link", html: '<a href="/settings">x</a>', out: "<a>x</a>" },
    {
      name: "a target on a link it drops",
      html: '<a href="vbscript:x" target="_top">x</a>',
      out: "<a>x</a>",
    },
    {
      name: "an href on an element other than a link",
      html: '<span href="https://a.test/">s</span>',
      out: "<span>s</span>",
    },
  ])("removes $name", ({ html, out }) => {
    expect(sanitizeHtml(html)).toBe(out);
  });

  it.each([
    {
      name: "an https link, with rel set",
      html: '<a href="https://example.test/a?b=1">x</a>',
      out: '<a href="https://example.test/a?b=1" rel="noopener noreferrer">x</a>',
    },
    {
      name: "an http link whose target becomes a new window",
      html: '<a href="http://example.test/" target="_parent" rel="opener">x</a>',
      out: '<a href="http://example.test/" target="_blank" rel="noopener noreferrer">x</a>',
    },
    {
      name: "a mailto link",
      html: '<a href="mailto:someone@example.test">m</a>',
      out: '<a href="mailto:someone@example.test" rel="noopener noreferrer">m</a>',
    },
    {
      name: "every allowed element with its class",
      html:
        '<div class="k"><h1>1</h1><h2>2</h2><h3>3</h3><h4>4</h4><h5>5</h5><h6>6</h6>' +
        "<p>p<br>q</p><ul><li><strong>s</strong> <em>e</em> <b>b</b> <i>i</i> <u>u</u></li></ul>" +
        "<ol><li><span>n</span></li></ol><blockquote>q</blockquote><pre><code>c</code></pre></div>",
      out:
        '<div class="k"><h1>1</h1><h2>2</h2><h3>3</h3><h4>4</h4><h5>5</h5><h6>6</h6>' +
        "<p>p<br>q</p><ul><li><strong>s</strong> <em>e</em> <b>b</b> <i>i</i> <u>u</u></li></ul>" +
        "<ol><li><span>n</span></li></ol><blockquote>q</blockquote><pre><code>c</code></pre></div>",
    },
    {
      name: "the text of an element it drops",
      html: "<table><tr><td>cell</td></tr></table>",
      out: "cell",
    },
  ])("keeps $name", ({ html, out }) => {
    expect(sanitizeHtml(html)).toBe(out);
  });

  it.each([null, undefined, 3, { html: "<p>x</p>" }, ["<p>x</p>"], ""])(
    "gives nothing for %j",
    (value) => {
      expect(sanitizeHtml(value)).toBe("");
    },
  );
});

describe("externalLinkUrl", () => {
  it.each([
    { raw: "https://a.test/x", url: "https://a.test/x" },
    { raw: "  HTTP://A.test ", url: "http://a.test/" },
    { raw: "mailto:a@b.test", url: "mailto:a@b.test" },
    { raw: "javascript:alert(1)", url: null },
    { raw: "java\tscript:alert(1)", url: null },
    { raw: "ftp://a.test/", url: null },
    { raw: "quorvel://auth", url: null },
    { raw: "/relative", url: null },
    { raw: "", url: null },
    { raw: null, url: null },
  ])("$raw gives $url", ({ raw, url }) => {
    expect(externalLinkUrl(raw)).toBe(url);
  });
});

describe("opening links through the opener", () => {
  it.each([
    { href: "https://a.test/doc", opened: "https://a.test/doc" },
    { href: "mailto:x@y.test", opened: "mailto:x@y.test" },
    { href: "javascript:alert(1)", opened: null },
    { href: "file:///etc/passwd", opened: null },
  ])("openExternalLink($href)", async ({ href, opened }) => {
    const bridge = installFakeBridge();
    await expect(openExternalLink(href)).resolves.toBe(opened !== null);
    expect(bridge.invoke.mock.calls).toEqual(
      opened === null ? [] : [["plugin:opener|open_url", { url: opened }]],
    );
  });

  it("answers false and logs when the opener refuses", async () => {
    const bridge = installFakeBridge();
    bridge.invoke.mockRejectedValue("Not allowed to open url https://a.test/");
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    await expect(openExternalLink("https://a.test/")).resolves.toBe(false);
    expect(log).toHaveBeenCalledWith(
      "Failed to open URL:",
      "Not allowed to open url https://a.test/",
    );
    log.mockRestore();
  });

  it("a click on a link inside sanitised markup opens it through the opener, never in place", () => {
    const bridge = installFakeBridge();
    const html = sanitizeHtml(
      '<p>See <a href="https://a.test/notes" target="_self"><b>the notes</b></a> and ' +
        '<a href="javascript:alert(1)">this</a></p>',
    );
    render(
      createElement("div", {
        "data-testid": "box",
        onClick: handleExternalLinkClick,
        dangerouslySetInnerHTML: { __html: html },
      }),
    );
    const safe = fireEvent.click(screen.getByText("the notes"));
    const dropped = fireEvent.click(screen.getByText("this"));
    fireEvent.click(screen.getByText(/See/));
    // fireEvent answers false when the default action was prevented.
    expect([safe, dropped]).toEqual([false, false]);
    expect(bridge.invoke.mock.calls).toEqual([
      ["plugin:opener|open_url", { url: "https://a.test/notes" }],
    ]);
  });
});
