// The dashboard's search: typed text settles for 300 ms before it becomes the list's `key`.
import { useEffect } from "react";
import { trackEvent } from "../../lib/analytics";
import { useDebouncedValue } from "../../lib/useDebouncedValue";

export type KeyLengthBucket = "short" | "medium" | "long";

/** 1 to 5 characters are short, 6 to 20 medium, more long. */
export function keyLengthBucket(key: string): KeyLengthBucket {
  if (key.length <= 5) return "short";
  if (key.length <= 20) return "medium";
  return "long";
}

/** The search key of the typed text: trimmed once typing paused; each new key is reported. */
export function useSearchKey(text: string): string {
  const key = useDebouncedValue(text).trim();
  useEffect(() => {
    if (key) trackEvent("search_performed", { key_length_bucket: keyLengthBucket(key) });
  }, [key]);
  return key;
}
