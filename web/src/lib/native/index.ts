// Sole access point to the bridge the desktop core injects; the rest of the
// interface imports from here so it can run (and be tested) without the core.
import type { QuorvelEvent, QuorvelInvokeArgs, QuorvelIpc, QuorvelOsInfo } from "./ipc";

export type { QuorvelEvent, QuorvelInvokeArgs, QuorvelOsInfo } from "./ipc";

export const BRIDGE_MISSING = "Native bridge is not available";

function bridge(): QuorvelIpc | undefined {
  return typeof window === "undefined" ? undefined : window.__QUORVEL_IPC__;
}

export function hasNativeBridge(): boolean {
  return bridge() !== undefined;
}

/**
 * Rejects with a plain string: the core's error text as-is, or BRIDGE_MISSING.
 * Async so that a synchronous throw from the bridge still surfaces as a rejection.
 */
export async function invoke<T = unknown>(
  cmd: string,
  args: QuorvelInvokeArgs = {},
): Promise<T> {
  const ipc = bridge();
  if (!ipc) throw BRIDGE_MISSING;
  return (await ipc.invoke(cmd, args)) as T;
}

/** Resolves to the unlisten function; rejects with BRIDGE_MISSING without the core. */
export async function listen<T = unknown>(
  event: string,
  handler: (event: QuorvelEvent<T>) => void,
): Promise<() => void> {
  const ipc = bridge();
  if (!ipc) throw BRIDGE_MISSING;
  return ipc.listen(event, handler as (event: QuorvelEvent) => void);
}

export function osInfo(): QuorvelOsInfo | null {
  return bridge()?.os ?? null;
}
