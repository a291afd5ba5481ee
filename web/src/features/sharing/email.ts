// The summary e-mail: its default texts, the recipient check and the HTML it is sent as.
import type { Recording, SummaryData } from "../library";
import { meetingLink } from "./meetingLink";

/** A whole address: no blanks, one "@", and a dot in the part after it. */
export const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

/** The addresses of a To or Cc text: split at runs of commas, semicolons and white space. */
export function parseRecipients(text: string): string[] {
  return text
    .split(/[,;\s]+/)
    .map((piece) => piece.trim())
    .filter((piece) => piece !== "");
}

export function recipientsValid(to: string[], cc: string[]): boolean {
  return to.length > 0 && [...to, ...cc].every((address) => EMAIL_PATTERN.test(address));
}

const DATE_OPTIONS: Intl.DateTimeFormatOptions = {
  month: "long",
  day: "numeric",
  year: "numeric",
  hour: "2-digit",
  minute: "2-digit",
};

function summaryOf(recording: Recording): SummaryData | undefined {
  const data = recording.summaryData;
  return Array.isArray(data) ? data[0] : data;
}

export type EmailRecording = Pick<
  Recording,
  "name" | "createdAt" | "participants" | "key" | "summaryData"
>;

export function buildSummaryEmailBody(recording: EmailRecording, webBaseUrl?: string): string {
  const lines: string[] = [];
  const name = recording.name?.trim() ?? "";
  lines.push(`Meeting: ${name || "Untitled meeting"}`);
  if (recording.createdAt !== undefined) {
    const date = new Date(recording.createdAt);
    if (!Number.isNaN(date.getTime()))
      lines.push(`Date: ${date.toLocaleString("en-US", DATE_OPTIONS)}`);
  }
  const participants = (recording.participants ?? []).map((p) => p.trim()).filter(Boolean);
  if (participants.length > 0) lines.push(`Participants: ${participants.join(", ")}`);
  if (recording.key) lines.push(`Recording: ${meetingLink(recording.key, webBaseUrl)}`);
  const summary = summaryOf(recording as Recording);
  if (summary?.description !== undefined) {
    lines.push("", "Summary:", String(summary.description).trim());
  }
  const points = (summary?.keyPoints ?? []).filter(
    (point) => typeof point === "string" && point.trim() !== "",
  );
  if (points.length > 0) {
    lines.push("", "Key points:", ...points.map((point) => `  • ${point}`));
  }
  const conclusions = summary?.conclusions;
  if (typeof conclusions === "string" && conclusions.trim() !== "") {
    lines.push("", "Conclusions:", conclusions.trim());
  }
  lines.push("", "- Sent via Quorvel AI");
  return lines.join("\n");
}

export function summaryEmailSubject(recording: Pick<Recording, "name">): string {
  const name = recording.name?.trim() ?? "";
  return name ? `Meeting summary: ${name}` : "Meeting summary";
}

const ESCAPES: Record<string, string> = {
  "&": "&amp;",
  "<": "&lt;",
  ">": "&gt;",
  '"': "&quot;",
  "'": "&#39;",
};

const BODY_STYLE =
  "font-family:-apple-system,Segoe UI,Helvetica,Arial,sans-serif;color:#111;line-height:1.55;max-width:640px";

/** The typed message as an HTML document: escaped first, so only the links it adds are markup. */
export function plainTextToEmailHtml(text: string): string {
  const escaped = text.replace(/[&<>"']/g, (c) => ESCAPES[c] ?? c);
  const linked = escaped.replace(
    /https?:\/\/[^\s<>"]+/g,
    (url) => `<a href="${url}" style="color:#0d9488;">${url}</a>`,
  );
  const div = `<div>${linked.replace(/\r?\n/g, "<br>")}</div>`;
  return ["<!doctype html>", `<html><body style="${BODY_STYLE}">`, div, "</body></html>"].join(
    "\n",
  );
}
