import { vi, type Mock } from "vitest";
import type { QuorvelEvent, QuorvelIpc } from "../lib/native/ipc";
import { answerFrom, type FakeAnswers, type FakeEmit } from "./bridgeAnswers";

export type FakeBridge = QuorvelIpc & {
  invoke: Mock<QuorvelIpc["invoke"]>;
  /**
   * Answers calls from the table from now on; a call it lacks resolves to what `otherwise`
   * gives (null by default). `onCall` sees every call first.
   */
  answer(
    answers: FakeAnswers,
    options?: {
      otherwise?: (cmd: string, args: unknown) => unknown;
      onCall?: (cmd: string, args: unknown) => void;
    },
  ): void;
  /** Delivers an event the way the core would, to every live handler. */
  emit: FakeEmit;
  /** Delivers a payload of any shape, for how the page takes one it does not expect. */
  emitRaw(event: string, payload: unknown): void;
};

/** Installs a stand-in for the core's bridge on window; setup.ts removes it after each test. */
export function installFakeBridge(answers?: FakeAnswers): FakeBridge {
  const handlers = new Map<string, Set<(event: QuorvelEvent) => void>>();
  const deliver = (event: string, payload: unknown) => {
    for (const handler of handlers.get(event) ?? []) handler({ event, payload });
  };
  const fake: FakeBridge = {
    invoke: vi.fn<QuorvelIpc["invoke"]>(async () => undefined),
    answer(table, { otherwise = () => null, onCall } = {}) {
      fake.invoke.mockImplementation(async (cmd, args) => {
        onCall?.(cmd, args);
        return answerFrom(table, cmd, args, otherwise);
      });
    },
    listen: async (event, handler) => {
      const set = handlers.get(event) ?? new Set();
      set.add(handler);
      handlers.set(event, set);
      return () => set.delete(handler);
    },
    emit: deliver,
    emitRaw: deliver,
    os: { platform: "linux", arch: "x86_64", version: "6.8", family: "unix", locale: "en-US" },
  };
  if (answers) fake.answer(answers);
  window.__QUORVEL_IPC__ = fake;
  return fake;
}
