import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { installFakeBridge } from "../test/fakeBridge";
import { App } from "./App";

describe("App", () => {
  it.each([
    { name: "with", install: true, text: "Connected to the desktop core" },
    { name: "without", install: false, text: "Running without the desktop core" },
  ])("shows the status $name the desktop core", ({ install, text }) => {
    if (install) installFakeBridge();
    render(<App />);
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("Quorvel AI");
    expect(screen.getByTestId("bridge-status")).toHaveTextContent(text);
  });
});
