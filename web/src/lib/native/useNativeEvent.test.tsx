import { act, render } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { DEEP_LINK_RECEIVED_EVENT } from "./events";
import { useNativeEvent } from "./useNativeEvent";

// Any of the core's events; this one's payload is not typed.
const EVENT = DEEP_LINK_RECEIVED_EVENT;

const logs = { handler: "handler failed:", listen: "listen failed:", cleanup: "cleanup failed:" };

let bridge: FakeBridge;
beforeEach(() => {
  vi.useFakeTimers();
  bridge = installFakeBridge();
});
afterEach(() => vi.useRealTimers());

function Probe({ onPayload }: { onPayload: (payload: unknown, label: string) => unknown }) {
  const [label, setLabel] = useState("first");
  useNativeEvent(EVENT, (payload) => onPayload(payload, label) as void, {
    delayMs: 200,
    logs,
  });
  return <button onClick={() => setLabel("second")}>relabel</button>;
}

async function settle(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

describe("useNativeEvent", () => {
  it("listens only after the delay, with the latest render's handler", async () => {
    const seen = vi.fn();
    const view = render(<Probe onPayload={seen} />);
    bridge.emit(EVENT, "early");
    await settle(199);
    bridge.emit(EVENT, "still early");
    await settle(1);
    bridge.emit(EVENT, "on time");
    act(() => view.getByText("relabel").click());
    bridge.emit(EVENT, "later");
    expect(seen.mock.calls).toEqual([
      ["on time", "first"],
      ["later", "second"],
    ]);
  });

  it("stops listening on unmount, also when unmounted while registering", async () => {
    const seen = vi.fn();
    let release: (() => void) | undefined;
    const removed = vi.fn();
    const realListen = bridge.listen;
    bridge.listen = (event, handler) =>
      new Promise((resolve) => {
        release = () =>
          void realListen(event, handler).then((unlisten) =>
            resolve(() => {
              removed();
              unlisten();
            }),
          );
      });
    const view = render(<Probe onPayload={seen} />);
    await settle(200);
    view.unmount();
    release?.();
    await settle(0);
    bridge.emit(EVENT, "after unmount");
    expect(removed).toHaveBeenCalledTimes(1);
    expect(seen).not.toHaveBeenCalled();
  });

  it("logs a handler's throw or rejection and a failed registration", async () => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const failing = vi
      .fn()
      .mockImplementationOnce(() => {
        throw new Error("sync");
      })
      .mockImplementationOnce(() => Promise.reject(new Error("async")));
    render(<Probe onPayload={failing} />);
    await settle(200);
    bridge.emit(EVENT, 1);
    bridge.emit(EVENT, 2);
    await settle(0);
    expect(errors.mock.calls.map((c) => [c[0], (c[1] as Error).message])).toEqual([
      ["handler failed:", "sync"],
      ["handler failed:", "async"],
    ]);

    errors.mockClear();
    delete window.__QUORVEL_IPC__;
    render(<Probe onPayload={failing} />);
    await settle(200);
    expect(errors).toHaveBeenCalledWith("listen failed:", "Native bridge is not available");
    errors.mockRestore();
  });
});
