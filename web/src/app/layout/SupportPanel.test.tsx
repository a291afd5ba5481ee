import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { config } from "../../lib/settings";
import { installFakeBridge } from "../../test/fakeBridge";
import { SupportPanel } from "./SupportPanel";

afterEach(() => vi.restoreAllMocks());

describe("support panel", () => {
  it.each([
    { item: "Email Support", url: () => `mailto:${config().SUPPORT_EMAIL}` },
    { item: "Contact via WhatsApp", url: () => "https://wa.me/15550100" },
  ])(
    "$item opens its address and the panel closes once the opener answers",
    async ({ item, url }) => {
      const user = userEvent.setup();
      const bridge = installFakeBridge();
      let answer: () => void = () => {};
      bridge.invoke.mockImplementation(
        () => new Promise((resolve) => (answer = () => resolve(null))),
      );
      render(<SupportPanel />);
      const trigger = screen.getByRole("button", { name: "Contact Support" });
      await user.click(trigger);
      const panel = screen.getByRole("menu");
      expect(panel).toHaveTextContent("Contact Support");
      await user.click(screen.getByRole("menuitem", { name: new RegExp(item) }));
      expect(bridge.invoke).toHaveBeenCalledWith("plugin:opener|open_url", { url: url() });
      expect(screen.getByRole("menu")).toBeInTheDocument();
      answer();
      await waitFor(() => expect(screen.queryByRole("menu")).toBeNull());
      await waitFor(() => expect(trigger).toHaveFocus());
    },
  );

  it("a failing opener is logged and the panel still closes", async () => {
    const user = userEvent.setup();
    installFakeBridge().invoke.mockRejectedValue(new Error("no mail client"));
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    render(<SupportPanel />);
    await user.click(screen.getByRole("button", { name: "Contact Support" }));
    await user.click(screen.getByRole("menuitem", { name: /Email/ }));
    await waitFor(() => expect(screen.queryByRole("menu")).toBeNull());
    expect(logged).toHaveBeenCalledWith("Failed to open mailto:", expect.any(Error));
  });

  it("Escape and a press outside close it", async () => {
    const user = userEvent.setup();
    installFakeBridge();
    render(
      <>
        <SupportPanel />
        <button type="button">Elsewhere</button>
      </>,
    );
    const trigger = screen.getByRole("button", { name: "Contact Support" });
    await user.click(trigger);
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("menu")).toBeNull();
    await user.click(trigger);
    await user.click(screen.getByRole("button", { name: "Elsewhere" }));
    expect(screen.queryByRole("menu")).toBeNull();
  });
});
