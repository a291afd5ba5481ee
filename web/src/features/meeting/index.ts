// What the app and other features use of the meeting screen.
export { MeetingAssistantWidget } from "./MeetingAssistantWidget";
export { useNavigationGuard } from "./useNavigationGuard";
