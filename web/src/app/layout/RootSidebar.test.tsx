import { render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { describe, expect, it } from "vitest";
import { RootSidebar } from "./RootSidebar";

describe("navigation rail", () => {
  it.each([
    { reauth: 1, deliveryErrors: 0, text: "1 integration needs to reconnect" },
    {
      reauth: 3,
      deliveryErrors: 2,
      text: "3 integrations need to reconnect 2 have recent export errors",
    },
  ])("the reconnect badge is read out: $text", ({ reauth, deliveryErrors, text }) => {
    render(
      <MemoryRouter>
        <RootSidebar alerts={{ reauth, deliveryErrors }} />
      </MemoryRouter>,
    );
    const link = screen.getByRole("link", { name: "Integrations" });
    expect(link).toHaveAccessibleDescription(text);
  });

  it("without a badge the entry has no description", () => {
    render(
      <MemoryRouter>
        <RootSidebar />
      </MemoryRouter>,
    );
    expect(screen.getByRole("link", { name: "Integrations" })).not.toHaveAccessibleDescription();
  });
});
