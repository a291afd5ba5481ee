import { describe, expect, it } from "vitest";
import { translate } from "../../i18n";
import { classifySummaryError } from "./classifySummaryError";

const tooSmall =
  "File too small: The file size (120.50 KB) is too small. Minimum file size is 500.00 KB (500KB).";

describe("classifying a failed summary upload", () => {
  it.each([
    {
      text: "Failed to upload file to summarize API: error sending request for url (http://localhost:8080/summary)",
      category: "network",
      message:
        "Unable to connect to the summary service. The service may be temporarily unavailable.",
      suggestion: "If you're running a local server, make sure it's started and accessible.",
    },
    {
      text: "Failed to upload file to summarize API: error sending request for url (https://api.quorvel.example/summary)",
      category: "network",
      message: "Unable to connect to the summary service. Please check your internet connection.",
    },
    // rule 1 comes before rule 2
    { text: "timeout after 401", category: "network" },
    {
      text: "Summarize API upload failed: Unauthorized - please sign in again",
      category: "authentication",
      message: "Your session has expired. Please log in again to continue.",
    },
    {
      text: tooSmall,
      category: "file",
      message: "The file size (120.50 KB) is too small. Minimum file size is 500.00 KB.",
      suggestion: "Please try recording again with a longer duration.",
    },
    {
      text: "file too small",
      category: "file",
      message: "The recording file is too small. Minimum file size is 500KB.",
    },
    {
      text: "File is empty: /tmp/x.mp4",
      category: "file",
      message: "The recording file appears to be empty or corrupted.",
    },
    {
      text: "Summarize API upload failed: 413",
      category: "file",
      message: "There was an issue with the recording file.",
    },
    {
      text: "HTTP 502 from the gateway",
      category: "server",
      message: "The summary service is experiencing issues. Please try again later.",
    },
    {
      text: "Bad request",
      category: "server",
      message: expect.stringContaining("The request could not be processed"),
    },
    {
      text: "rate limit reached",
      category: "server",
      message: "Too many requests. Please wait a moment before trying again.",
    },
    {
      text: "API_ERROR:  Quota exceeded for this month  ",
      category: "server",
      message: "Quota exceeded for this month",
    },
    {
      text: "API_ERROR:",
      category: "server",
      message: "The summary service encountered an error while processing your recording.",
      suggestion:
        "This may be a temporary issue. Please try uploading the file manually or contact support if the problem persists.",
    },
    {
      text: 'Failed to decode summarize API response: missing field `data` (response was: {"data":{"statusConvert":{"message":"Audio track missing"}}})',
      category: "server",
      message: "Audio track missing",
    },
    {
      text: 'Failed to decode summarize API response: eof (response was: {"data":{}})',
      category: "server",
      message: "The summary service returned an unexpected response.",
      suggestion: "This may be a temporary issue. Please try uploading the file manually.",
    },
    {
      text: "Failed to upload to the service",
      category: "unknown",
      message: "Failed to upload the recording for summarization.",
    },
    {
      text: "Something odd",
      category: "unknown",
      message: "An unexpected error occurred while uploading the recording.",
    },
  ])("$text -> $category", ({ text, category, message, suggestion }) => {
    const result = classifySummaryError(text, translate);
    expect(result.category).toBe(category);
    expect(result.technicalDetails).toBe(text);
    if (message !== undefined) expect(result.userMessage).toEqual(message);
    if (suggestion !== undefined) expect(result.suggestion).toBe(suggestion);
  });
});
