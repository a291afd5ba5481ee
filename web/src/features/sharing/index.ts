// What other features use of sharing and export.
export { getRecordingMediaUrl, useRecordingMediaUrl } from "./api/getRecordingMediaUrl";
export { sendSummaryEmail, type SummaryEmail } from "./api/sendSummaryEmail";
export { useCopyMeetingLink, useCopyToClipboard, writeClipboardText } from "./clipboard";
export { useDownloadRecordingVideo } from "./downloadRecordingVideo";
export { EmailComposeDialog, type EmailComposeDialogProps } from "./EmailComposeDialog";
export {
  buildSummaryEmailBody,
  EMAIL_PATTERN,
  parseRecipients,
  plainTextToEmailHtml,
  recipientsValid,
  summaryEmailSubject,
} from "./email";
export { meetingLink } from "./meetingLink";
export {
  toEmailConnectors,
  useEmailConnectors,
  type EmailConnector,
  type EmailConnectorType,
} from "./useEmailConnectors";
