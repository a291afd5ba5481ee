import { vi } from "vitest";
import type { QuorvelEvent, QuorvelIpc } from "../lib/native/ipc";

export type FakeBridge = QuorvelIpc & {
  invoke: ReturnType<typeof vi.fn<QuorvelIpc["invoke"]>>;
  /** Delivers an event the way the core would, to every live handler. */
  emit(event: string, payload: unknown): void;
};

/** Installs a stand-in for the core's bridge on window; setup.ts removes it after each test. */
export function installFakeBridge(): FakeBridge {
  const handlers = new Map<string, Set<(event: QuorvelEvent) => void>>();
  const fake: FakeBridge = {
    invoke: vi.fn<QuorvelIpc["invoke"]>(async () => undefined),
    listen: async (event, handler) => {
      const set = handlers.get(event) ?? new Set();
      set.add(handler);
      handlers.set(event, set);
      return () => set.delete(handler);
    },
    emit(event, payload) {
      for (const handler of handlers.get(event) ?? []) handler({ event, payload });
    },
    os: { platform: "linux", arch: "x86_64", version: "6.8", family: "unix", locale: "en-US" },
  };
  window.__QUORVEL_IPC__ = fake;
  return fake;
}
