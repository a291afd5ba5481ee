export interface QuorvelOsInfo {
  platform: string;
  arch: string;
  version: string;
  family: string;
  locale: string | null;
}

export interface QuorvelEvent<T = unknown> {
  event: string;
  payload: T;
}

export type QuorvelInvokeArgs = Record<string, unknown> | Uint8Array | ArrayBuffer;

/** Injected by the desktop core at document start. */
export interface QuorvelIpc {
  /** Rejects with the core's plain error text (a string, not an Error). */
  invoke(cmd: string, args?: QuorvelInvokeArgs): Promise<unknown>;
  /** Resolves to a function that removes the handler. */
  listen(event: string, handler: (event: QuorvelEvent) => void): Promise<() => void>;
  os: QuorvelOsInfo;
}

declare global {
  interface Window {
    __QUORVEL_IPC__?: QuorvelIpc;
  }
}
