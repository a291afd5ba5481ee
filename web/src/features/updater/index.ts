// What the shell and the settings screen use of the updater.
export { UpdateBanner } from "./UpdateBanner";
export { UpdateCard } from "./UpdateCard";
export {
  UPDATE_CHECK_DELAY_MS,
  UPDATE_CHECK_INTERVAL_MS,
  UpdateScheduler,
} from "./UpdateScheduler";
export {
  checkForUpdates,
  dismissUpdateVersion,
  getUpdaterState,
  installUpdate,
  isUpdateVersionDismissed,
  subscribeToUpdater,
  type OfferedUpdate,
  type UpdaterListener,
  type UpdaterState,
} from "./updaterStore";
