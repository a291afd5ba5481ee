import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it } from "vitest";
import { renderAuthScreen, signInServicePerTest } from "../../test/authScreen";

const fetchMock = signInServicePerTest();
const renderScreen = () => renderAuthScreen();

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
    expect(fetchMock()).not.toHaveBeenCalled();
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
    expect(fetchMock()).not.toHaveBeenCalled();
  });

  it("sends a 6-character password and returns to the login form", async () => {
    await fill("123456");
    await waitFor(() => expect(fetchMock()).toHaveBeenCalledTimes(1));
    expect(JSON.parse(String(fetchMock().mock.calls[0]?.[1]?.body))).toEqual({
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
    expect(fetchMock()).not.toHaveBeenCalled();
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
