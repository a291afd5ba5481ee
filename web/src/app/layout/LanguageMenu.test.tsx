import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { MemoryRouter } from "react-router";
import { renderAuthScreen, signInServicePerTest } from "../../test/authScreen";
import { LanguageMenu } from "./LanguageMenu";
import { SlideMenu } from "./SlideMenu";

signInServicePerTest();
const renderScreen = () => renderAuthScreen(<LanguageMenu />);

describe("language menu", () => {
  it("lists the four languages in order and switches every text at once", async () => {
    const user = userEvent.setup();
    renderScreen();
    await user.click(screen.getByRole("button", { name: "Select language" }));
    const options = screen.getAllByRole("option");
    expect(options.map((o) => o.textContent)).toEqual(["English", "Eesti", "Français", "日本語"]);
    expect(options[0]).toHaveAttribute("aria-selected", "true");
    await user.click(screen.getByText("Eesti"));
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent(
      "LOGI SISSE QUORVEL AI-SSE",
    );
    expect(localStorage.getItem("qai_locale")).toBe("ee");
    expect(document.documentElement.lang).toBe("et");
  });

  it("closes on Escape", async () => {
    const user = userEvent.setup();
    renderScreen();
    await user.click(screen.getByRole("button", { name: "Select language" }));
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  it("is worked with the arrow keys and Enter", async () => {
    const user = userEvent.setup();
    renderScreen();
    await user.tab();
    expect(screen.getByRole("button", { name: "Select language" })).toHaveFocus();
    await user.keyboard("{ArrowDown}");
    const listbox = await screen.findByRole("listbox", { name: "Available languages" });
    await waitFor(() => expect(listbox).toContainElement(document.activeElement as HTMLElement));
    const focused = () => (document.activeElement as HTMLElement).textContent;
    await user.keyboard("{ArrowDown}");
    const afterOne = focused();
    await user.keyboard("{ArrowDown}");
    expect(focused()).not.toBe(afterOne);
    // Focus runs through the list in its order; Enter chooses the focused language.
    const names = screen.getAllByRole("option").map((o) => o.textContent);
    expect(names.indexOf(focused())).toBe(names.indexOf(afterOne) + 1);
    const chosen = focused();
    await user.keyboard("{Enter}");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(chosen).toBe("Français");
    expect(localStorage.getItem("qai_locale")).toBe("fr");
  });

  it("Escape inside the slide-in menu closes only the list", async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(
      <QueryClientProvider client={new QueryClient()}>
        <MemoryRouter>
          <SlideMenu open onClose={onClose} />
        </MemoryRouter>
      </QueryClientProvider>,
    );
    await user.click(screen.getByRole("button", { name: "Select language" }));
    expect(screen.getByRole("listbox")).toBeInTheDocument();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    await user.keyboard("{Escape}");
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
