import { useEffect } from "react";
import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { dispatchToast, ToastProvider, useToast } from "./toast";

let api: ReturnType<typeof useToast>;
function Probe() {
  const value = useToast();
  useEffect(() => {
    api = value;
  });
  return null;
}

beforeEach(() => {
  vi.useFakeTimers();
  render(
    <ToastProvider>
      <Probe />
    </ToastProvider>,
  );
});
afterEach(() => vi.useRealTimers());

const titles = () =>
  [...document.querySelectorAll("[data-toast-type]")].map(
    (el) => el.querySelector("p")?.textContent,
  );

describe("toasts", () => {
  it("a sixth toast pushes out the oldest without its onDismiss; newest shows first", () => {
    const dismissed = vi.fn();
    act(() => {
      api.addToast({ title: "t1", onDismiss: dismissed });
      for (const n of [2, 3, 4, 5, 6]) api.addToast({ title: `t${n}` });
    });
    expect(titles()).toEqual(["t6", "t5", "t4", "t3", "t2"]);
    expect(dismissed).not.toHaveBeenCalled();
  });

  it("a toast pushed out hears of it through onPushedOut, unless it had closed already", () => {
    const pushedOut = vi.fn();
    const closedFirst = vi.fn();
    act(() => {
      api.addToast({ title: "closed", onPushedOut: closedFirst });
      api.addToast({ title: "open", onPushedOut: pushedOut });
    });
    act(() => screen.getAllByRole("button", { name: "Dismiss" })[1]!.click());
    act(() => {
      for (const n of [3, 4, 5, 6]) api.addToast({ title: `t${n}` });
    });
    // "closed" was still playing its exit when it went.
    expect(closedFirst).not.toHaveBeenCalled();
    expect(pushedOut).not.toHaveBeenCalled();
    act(() => {
      api.addToast({ title: "t7" });
    });
    expect(pushedOut).toHaveBeenCalledTimes(1);
    expect(titles()).toEqual(["t7", "t6", "t5", "t4", "t3"]);
  });

  it.each([
    { duration: 0, closesAfter: 4000 },
    { duration: undefined, closesAfter: 4000 },
    { duration: 1500, closesAfter: 1500 },
  ])(
    "duration $duration closes after $closesAfter ms and calls onDismiss once",
    ({ duration, closesAfter }) => {
      const dismissed = vi.fn();
      act(() => {
        api.addToast({
          title: "x",
          onDismiss: dismissed,
          ...(duration === undefined ? {} : { duration }),
        });
      });
      act(() => vi.advanceTimersByTime(closesAfter - 1));
      expect(dismissed).not.toHaveBeenCalled();
      act(() => vi.advanceTimersByTime(1));
      expect(dismissed).toHaveBeenCalledTimes(1);
      act(() => vi.advanceTimersByTime(300));
      expect(titles()).toEqual([]);
    },
  );

  it("the qai-toast window event shows a toast; one without detail shows nothing", () => {
    act(() => {
      window.dispatchEvent(new CustomEvent("qai-toast"));
      dispatchToast({ title: "From outside", description: "<b>not markup</b>", type: "bogus" });
    });
    expect(titles()).toEqual(["From outside"]);
    const toast = screen.getByRole("status");
    expect(toast).toHaveAttribute("data-toast-type", "info");
    expect(toast.querySelector("b")).toBeNull();
    expect(toast).toHaveTextContent("<b>not markup</b>");
  });

  it("an action closes the toast without onDismiss, even when it fails", () => {
    const dismissed = vi.fn();
    act(() => {
      api.addToast({
        title: "x",
        onDismiss: dismissed,
        action: {
          label: "Undo",
          onClick: () => {
            throw new Error("no");
          },
        },
      });
    });
    act(() => screen.getByText("Undo").click());
    act(() => vi.advanceTimersByTime(300));
    expect(titles()).toEqual([]);
    expect(dismissed).not.toHaveBeenCalled();
  });

  it("an update changes a shown toast in place and gives it its full time again; a gone one stays gone", () => {
    let id = "";
    act(() => {
      id = api.addToast({ title: "Saved", description: "Uploading", type: "success" });
      api.addToast({ title: "Other" });
    });
    act(() => vi.advanceTimersByTime(3000));
    act(() => api.updateToast(id, { description: "Upload failed", type: "error", duration: 8000 }));
    expect(titles()).toEqual(["Other", "Saved"]);
    const changed = screen.getByRole("alert");
    expect(changed).toHaveTextContent("Upload failed");
    expect(changed).toHaveAttribute("data-toast-type", "error");
    act(() => vi.advanceTimersByTime(7999));
    expect(titles()).toEqual(["Saved"]);
    act(() => vi.advanceTimersByTime(1 + 300));
    expect(titles()).toEqual([]);
    act(() => api.updateToast(id, { description: "again" }));
    expect(titles()).toEqual([]);
  });

  it("the close button runs onDismiss and a failing onDismiss still closes", () => {
    act(() => {
      api.addToast({
        title: "x",
        onDismiss: () => {
          throw new Error("no");
        },
      });
    });
    act(() => screen.getByLabelText("Dismiss").click());
    act(() => vi.advanceTimersByTime(300));
    expect(titles()).toEqual([]);
  });
});

describe("useToast outside its provider", () => {
  it("fails with its text", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    function Bare() {
      useToast();
      return null;
    }
    expect(() => render(<Bare />)).toThrowError("useToast must be used within a ToastProvider");
  });
});
