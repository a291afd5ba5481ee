import { storage, STORAGE_KEYS } from "../../lib/storageKeys";

export const ZOOM_MIN = 0.5;
export const ZOOM_MAX = 2;
export const ZOOM_STEP = 0.1;

/** Rounded to two decimals, then kept within the range. */
export function normaliseZoom(value: number): number {
  const rounded = Math.round(value * 100) / 100;
  return Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, rounded));
}

export function readStoredZoom(): number {
  const text = storage.get(STORAGE_KEYS.zoom);
  if (text === null) return 1;
  const value = Number.parseFloat(text);
  return Number.isFinite(value) ? normaliseZoom(value) : 1;
}

export function applyZoom(factor: number): void {
  document.documentElement.style.setProperty("zoom", String(factor));
  storage.set(STORAGE_KEYS.zoom, String(factor));
}
