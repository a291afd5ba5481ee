// What other features use of the summary area.
export {
  checkTrackingStatus,
  decodeTrackingStatus,
  StatusCheckError,
  useTrackingStatus,
  type TrackingStatus,
} from "./api/checkTrackingStatus";
