import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { createMemoryRouter, Link, RouterProvider, useNavigate } from "react-router";
import { useLeaveGuard } from "./useLeaveGuard";

afterEach(cleanup);

function Guarded({ active }: { active: boolean }) {
  const guard = useLeaveGuard(active, "Really leave?");
  const navigate = useNavigate();
  return (
    <div>
      <span data-testid="asking">{String(guard.asking)}</span>
      <Link to="/other">other</Link>
      <button onClick={() => void navigate("/work?tab=2")}>same page</button>
      <button onClick={guard.proceed}>leave</button>
      <button onClick={guard.reset}>stay</button>
    </div>
  );
}

function setUp(active: boolean) {
  const router = createMemoryRouter(
    [
      { path: "/start", element: <p>start</p> },
      { path: "/work", element: <Guarded active={active} /> },
      { path: "/other", element: <p>other page</p> },
    ],
    { initialEntries: ["/start", "/work"], initialIndex: 1 },
  );
  render(<RouterProvider router={router} />);
  return router;
}

const asking = () => screen.getByTestId("asking").textContent;
const click = (name: string) => act(() => screen.getByText(name).click());
/** The unload event as the window fires it: answered "ask" when its default was prevented. */
function unloadAsks(): boolean {
  const event = new Event("beforeunload", { cancelable: true }) as BeforeUnloadEvent;
  window.dispatchEvent(event);
  return event.defaultPrevented;
}

describe("the leave guard", () => {
  it.each([
    ["a link", () => click("other")],
    ["back", (router: ReturnType<typeof setUp>) => act(() => router.navigate(-1))],
  ])("holds %s to another page until the user answers", async (_name, move) => {
    const router = setUp(true);
    await move(router);
    expect(asking()).toBe("true");
    expect(router.state.location.pathname).toBe("/work");

    click("stay");
    expect(asking()).toBe("false");
    expect(router.state.location.pathname).toBe("/work");

    await move(router);
    click("leave");
    await waitFor(() => expect(router.state.location.pathname).not.toBe("/work"));
  });

  it("lets a change within the same page pass, and asks on unload", () => {
    const router = setUp(true);
    click("same page");
    expect(asking()).toBe("false");
    expect(router.state.location.search).toBe("?tab=2");
    expect(unloadAsks()).toBe(true);
  });

  it("while inactive, nothing waits and unload does not ask", () => {
    const router = setUp(false);
    expect(unloadAsks()).toBe(false);
    click("other");
    expect(router.state.location.pathname).toBe("/other");
  });
});
