// Error reports of the interface: on unless the user switched them off.
import { storage, STORAGE_KEYS } from "./storageKeys";

export function isErrorReportingEnabled(): boolean {
  return storage.get(STORAGE_KEYS.errorReportingEnabled) !== "false";
}

export function setErrorReportingEnabled(on: boolean): void {
  storage.set(STORAGE_KEYS.errorReportingEnabled, on ? "true" : "false");
}
