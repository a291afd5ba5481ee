import { defineConfig } from "vitest/config";

// Browser tests against web/dist (build it first: npm run build).
export default defineConfig({
  test: {
    environment: "node",
    include: ["e2e/**/*.e2e.test.ts"],
    testTimeout: 240_000,
    hookTimeout: 60_000,
    fileParallelism: false,
    // The kit's test pages are built from the current sources before the suites run.
    globalSetup: ["e2e/kit/build.ts"],
    // A page on a loaded machine may take seconds for what takes it milliseconds when idle: a
    // poll waits long enough for either (a test that passes never waits that long).
    expect: { poll: { timeout: 60_000 } },
  },
});
