// The set-up every browser suite shares: the built interface served on loopback, one Chromium
// for the file, and after each test the page closed and checked for script errors, policy
// violations and requests that would have left the machine.
import type { Server } from "node:http";
import type { Browser } from "playwright-core";
import { afterAll, afterEach, beforeAll, expect } from "vitest";
import {
  launchBrowser,
  openPage,
  startStaticServer,
  type ApiHandler,
  type TestPage,
} from "./harness";

export interface BrowserSuite {
  /** The static server's origin, e.g. http://127.0.0.1:41234. */
  readonly origin: string;
  /** Opens the test's page (one at a time); it is closed and checked after the test. */
  open(
    handlers: Record<string, ApiHandler>,
    options?: Parameters<typeof openPage>[2],
  ): Promise<TestPage>;
}

/**
 * `pages` is the folder of built pages to serve: web/dist (or the build QUORVEL_WEB_OUT names)
 * unless given.
 */
export function browserSuite(browserArgs: string[] = [], pages?: string): BrowserSuite {
  let browser: Browser;
  let closeBrowser: () => Promise<void>;
  let server: Server;
  let origin = "";
  let current: TestPage | undefined;

  beforeAll(async () => {
    ({ server, origin } = await startStaticServer(pages));
    ({ browser, close: closeBrowser } = await launchBrowser(browserArgs));
  });

  afterAll(async () => {
    await closeBrowser?.();
    await new Promise((resolve) => server?.close(resolve));
  });

  afterEach(async () => {
    const page = current;
    current = undefined;
    if (!page) return;
    await page.close();
    // No script error, no policy violation, nothing sent beyond loopback.
    expect(page.problems).toEqual([]);
    expect(page.blocked).toEqual([]);
  });

  return {
    get origin() {
      return origin;
    },
    async open(handlers, options = {}) {
      current = await openPage(browser, handlers, options);
      return current;
    },
  };
}
