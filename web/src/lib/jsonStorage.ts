// JSON values in local storage that never throw: a missing, null or unreadable entry reads as
// the caller's fallback.

export const jsonStorage = {
  get<T>(key: string, fallback: T): T {
    try {
      const text = window.localStorage.getItem(key);
      if (text === null) return fallback;
      const value = JSON.parse(text) as T | null;
      return value === null ? fallback : value;
    } catch (error) {
      console.error("localStorage get error for", `${key}:`, error);
      return fallback;
    }
  },
  set(key: string, value: unknown): boolean {
    try {
      window.localStorage.setItem(key, JSON.stringify(value));
      return true;
    } catch (error) {
      console.error("localStorage set error for", key, error);
      return false;
    }
  },
  remove(key: string): void {
    try {
      window.localStorage.removeItem(key);
    } catch (error) {
      console.error("localStorage remove error for", key, error);
    }
  },
};
