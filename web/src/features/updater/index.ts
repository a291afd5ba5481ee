// The updater as the settings screen shows it.
export { UpdateCard } from "./UpdateCard";
