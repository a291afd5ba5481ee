import { screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { STORAGE_KEYS } from "./lib/storageKeys";

// The interface's chunk arrives when the test says so.
const chunk = vi.hoisted(() => {
  let release = () => {};
  const arrived = new Promise<void>((resolve) => (release = resolve));
  return { arrived, release: () => release() };
});
vi.mock("./app/App", async () => {
  await chunk.arrived;
  return { App: () => <p>the interface</p> };
});

describe("start-up", () => {
  beforeEach(() => {
    vi.resetModules();
    document.body.innerHTML = '<div id="root"></div>';
  });
  afterEach(() => {
    document.body.innerHTML = "";
  });

  it("shows the loading screen as soon as the script has run, then the interface once its chunk is in", async () => {
    await import("./main");
    // No task in between: the first screen is there when the script ends.
    expect(screen.getByRole("status")).toHaveTextContent("Loading...");
    chunk.release();
    expect(await screen.findByText("the interface")).toBeInTheDocument();
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("with another language chosen, the first screen waits for its catalogue instead of showing English", async () => {
    localStorage.setItem(STORAGE_KEYS.locale, "fr");
    await import("./main");
    expect(screen.queryByText("Loading...")).toBeNull();
    expect(await screen.findByRole("status")).toHaveTextContent("Chargement...");
  });
});
