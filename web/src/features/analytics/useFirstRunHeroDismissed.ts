// Whether the user closed the first-run panel, kept across restarts.
import { useCallback, useState } from "react";
import { storage, STORAGE_KEYS } from "../../lib/storageKeys";

export function useFirstRunHeroDismissed(): { dismissed: boolean; dismiss: () => void } {
  const [dismissed, setDismissed] = useState(
    () => storage.get(STORAGE_KEYS.analyticsFirstRunHeroDismissed) === "true",
  );
  const dismiss = useCallback(() => {
    setDismissed(true);
    storage.set(STORAGE_KEYS.analyticsFirstRunHeroDismissed, "true");
  }, []);
  return { dismissed, dismiss };
}
