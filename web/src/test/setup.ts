import "@testing-library/jest-dom/vitest";
import { cleanup } from "@testing-library/react";
import { afterEach, beforeAll } from "vitest";
import { initI18n } from "../i18n";

beforeAll(() => {
  initI18n();
});

// Without vitest globals, testing-library cannot register its own cleanup.
afterEach(() => {
  cleanup();
  delete window.__QUORVEL_IPC__;
  localStorage.clear();
});
