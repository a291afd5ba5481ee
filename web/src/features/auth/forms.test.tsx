import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MemoryRouter } from "react-router";
import { LanguageMenu } from "../../app/layout/LanguageMenu";
import { SlideMenu } from "../../app/layout/SlideMenu";
import { ToastProvider } from "../../components/ui/toast";
import { i18n } from "../../i18n";
import { installFakeBridge } from "../../test/fakeBridge";
import { AuthProvider } from "./AuthProvider";
import { AuthScreen } from "./AuthScreen";

let fetchMock: ReturnType<typeof vi.fn<typeof fetch>>;

function renderScreen() {
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <ToastProvider>
        <AuthProvider>
          <MemoryRouter>
            <LanguageMenu />
            <AuthScreen />
          </MemoryRouter>
        </AuthProvider>
      </ToastProvider>
    </QueryClientProvider>,
  );
}

beforeEach(() => {
  installFakeBridge().invoke.mockResolvedValue(null);
  fetchMock = vi.fn<typeof fetch>(
    async () => new Response(JSON.stringify({ data: { user: { id: 1 } } }), { status: 200 }),
  );
  vi.stubGlobal("fetch", fetchMock);
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(async () => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  await i18n.changeLanguage("en");
});

describe("login form", () => {
  it.each([
    { email: "", error: "Email is required" },
    { email: "ada@quorvel", error: "Invalid email address" },
    { email: "ada lovelace@quorvel.example", error: "Invalid email address" },
  ])("refuses $email", async ({ email, error }) => {
    const user = userEvent.setup();
    renderScreen();
    const field = screen.getByPlaceholderText("Work email");
    await user.type(field, email || "x");
    if (!email) await user.clear(field);
    expect(await screen.findByText(error)).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "CONTINUE WITH EMAIL" }));
    expect(fetchMock).not.toHaveBeenCalled();
  });

  it("the password toggle shows and hides the password", async () => {
    const user = userEvent.setup();
    renderScreen();
    const field = screen.getByPlaceholderText("Password");
    expect(field).toHaveAttribute("type", "password");
    await user.click(screen.getByRole("button", { name: "Show password" }));
    expect(field).toHaveAttribute("type", "text");
    await user.click(screen.getByRole("button", { name: "Hide password" }));
    expect(field).toHaveAttribute("type", "password");
  });
});

describe("sign-up form", () => {
  async function fill(password: string) {
    const user = userEvent.setup();
    renderScreen();
    await user.click(screen.getByRole("button", { name: "SIGN UP" }));
    await user.type(screen.getByPlaceholderText("Work email"), "ada@quorvel.example");
    await user.type(screen.getByPlaceholderText("First name"), "Ada");
    await user.type(screen.getByPlaceholderText("Last name"), "Lo");
    await user.type(screen.getByPlaceholderText("Password"), password);
    await user.type(screen.getByPlaceholderText("Confirm password"), password);
    await user.click(screen.getByRole("checkbox"));
    await user.click(screen.getByRole("button", { name: "SIGN UP WITH EMAIL" }));
    return user;
  }

  it("refuses a 5-character password", async () => {
    await fill("12345");
    expect(await screen.findByText("Password must be at least 6 characters")).toBeInTheDocument();
    expect(fetchMock).not.toHaveBeenCalled();
  });

  it("sends a 6-character password and returns to the login form", async () => {
    await fill("123456");
    await waitFor(() => expect(fetchMock).toHaveBeenCalledTimes(1));
    expect(JSON.parse(String(fetchMock.mock.calls[0]?.[1]?.body))).toEqual({
      email: "ada@quorvel.example",
      password: "123456",
      firstName: "Ada",
      lastName: "Lo",
      platform: "desktop",
    });
    expect(await screen.findByRole("heading", { name: "LOGIN TO QUORVEL AI" })).toBeInTheDocument();
  });

  it("requires matching passwords and the terms", async () => {
    const user = userEvent.setup();
    renderScreen();
    await user.click(screen.getByRole("button", { name: "SIGN UP" }));
    await user.type(screen.getByPlaceholderText("Password"), "123456");
    await user.type(screen.getByPlaceholderText("Confirm password"), "123457");
    await user.click(screen.getByRole("button", { name: "SIGN UP WITH EMAIL" }));
    expect(await screen.findByText("Passwords do not match")).toBeInTheDocument();
    expect(screen.getByText("You must agree to the terms and privacy policy")).toBeInTheDocument();
    expect(fetchMock).not.toHaveBeenCalled();
  });
});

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

describe("field labels and errors", () => {
  it("every field is labelled and names its error as its description", async () => {
    const user = userEvent.setup();
    renderScreen();
    await user.click(screen.getByRole("button", { name: "SIGN UP" }));
    await user.click(screen.getByRole("button", { name: "SIGN UP WITH EMAIL" }));
    const email = await screen.findByLabelText("Work email");
    expect(email.tagName).toBe("INPUT");
    expect(email).toHaveAttribute("aria-invalid", "true");
    expect(email).toHaveAccessibleDescription("Email is required");
    expect(screen.getByLabelText("Confirm password")).toHaveAccessibleDescription(
      "Please confirm your password",
    );
    expect(screen.getByRole("checkbox")).toHaveAccessibleDescription(
      "You must agree to the terms and privacy policy",
    );
    // A label of its own, not only the placeholder standing in for one.
    expect(document.querySelector(`label[for="${email.id}"]`)).toHaveTextContent("Work email");
  });
});
