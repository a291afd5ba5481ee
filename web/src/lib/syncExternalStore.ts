// Stands in for the React 17 shim of the external-store hook (see vite.config.ts): React 19 has
// the hook itself.
export { useSyncExternalStore } from "react";
