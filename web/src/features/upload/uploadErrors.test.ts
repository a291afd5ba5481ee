import { describe, expect, it, vi } from "vitest";
import { RequestTimeoutError } from "../../lib/api/client";
import { changeLanguageForTest } from "../../test/i18nTest";
import { parseUploadErrorBody, readUploadErrorBody, UploadHttpError } from "./uploadErrorBody";
import {
  asUploadFailure,
  classifyUploadError,
  UploadTimeoutError,
  type UploadKind,
} from "./uploadErrors";
import { isSupportedUploadFile } from "./uploadFiles";

describe("the code table", () => {
  it.each([
    { code: "FILE001", type: "file_not_found", title: "File Not Found" },
    { code: "FOLDER001", type: "folder_not_found", title: "Folder Not Found" },
    { code: "REC001", type: "recording_error", title: "Recording Creation Failed" },
    { code: "REC002", type: "recording_not_found", title: "Recording Not Found" },
    { code: "REC003", type: "recording_access_denied", title: "Access Denied" },
    { code: "STT001", type: "tracking_key_not_found", title: "Tracking Key Not Found" },
    { code: "SUM001", type: "file_required", title: "File Required" },
    { code: "SUM002", type: "file_format", title: "Unsupported File Format" },
    { code: "SUM003", type: "file_size", title: "File Too Large" },
    { code: "SUM004", type: "invalid_drive_link", title: "Invalid Google Drive Link" },
    { code: "TRANS001", type: "unsupported_language", title: "Unsupported Language" },
    { code: "USRDATA001", type: "user_data_error", title: "Data Deletion Error" },
  ])("$code is $type, also when only the message names it", ({ code, type, title }) => {
    // A message that would match a pattern: the code comes first.
    const error = new Error("HTTP 500: Internal Server Error");
    const given = classifyUploadError(error, "file", code);
    expect(given).toMatchObject({ type, title, errorCode: code, technicalDetails: error.message });
    expect(given.message).not.toBe("");
    expect(given.suggestion).not.toBe("");
    const inText = classifyUploadError(new Error(`HTTP 400: failed (${code})`), "file");
    expect(inText).toMatchObject({ type, title, errorCode: code });
  });

  it.each([
    {
      name: "SUM002 takes the bracketed list of the message",
      error: "HTTP 400: Only [MP4, WAV] files are accepted",
      code: "SUM002",
      kind: "file",
      message: "Only MP4, WAV files are accepted.",
      suggestion:
        "Please convert your file to one of the supported formats (MP4, WAV) and try again.",
    },
    {
      name: "SUM002 without a list names the six types",
      error: "HTTP 400: wrong type",
      code: "SUM002",
      kind: "file",
      message: "Only MP4, WebM, MP3, WAV, MPEG, M4A files are accepted.",
      suggestion:
        "Please convert your file to one of the supported formats (MP4, WebM, MP3, WAV, MPEG, M4A) and try again.",
    },
    {
      name: "SUM003 says 5 GB",
      error: "HTTP 413: too big",
      code: "SUM003",
      kind: "file",
      message: "The file you are trying to upload exceeds the maximum allowed size of 5GB.",
      suggestion:
        "Please try uploading a smaller file, or compress the file before uploading. The maximum file size is 5GB.",
    },
    {
      name: "SUM004 of a link",
      error: "HTTP 400: bad link",
      code: "SUM004",
      kind: "link",
      message: "The provided Google Drive file link is invalid or inaccessible.",
      suggestion:
        "Please check that the Google Drive link is correct, publicly accessible, and the file exists. Make sure the link is a direct download link or a shareable link with proper permissions.",
    },
    {
      name: "SUM004 of a file",
      error: "HTTP 400: bad link",
      code: "SUM004",
      kind: "file",
      message: "The provided Google Drive file link is invalid or inaccessible.",
      suggestion:
        "Please verify the Google Drive link and ensure it is publicly accessible or has the correct sharing permissions.",
    },
  ] as const)("$name", ({ error, code, kind, message, suggestion }) => {
    expect(classifyUploadError(new Error(error), kind, code)).toMatchObject({
      message,
      suggestion,
    });
  });

  it.each([
    { name: "a code the table lacks", error: "HTTP 429: ABC123 slow down", code: undefined },
    { name: "a given code the table lacks", error: "HTTP 429: slow down", code: "XYZ999" },
    { name: "a code in lower case", error: "HTTP 429: sum003", code: undefined },
    { name: "an inherited member is no code", error: "HTTP 429", code: "constructor" },
  ])("$name falls through to the patterns", ({ error, code }) => {
    const info = classifyUploadError(new Error(error), "file", code);
    expect(info.type).toBe("rate_limit");
    expect(info).not.toHaveProperty("errorCode");
  });
});

describe("the pattern table", () => {
  it.each<{ error: unknown; kind?: UploadKind; type: string; title: string }>([
    // Words never make a time-out: only the error itself does.
    { error: new Error("HTTP 504: Gateway Timeout"), type: "server_error", title: "Server Error" },
    { error: new TypeError("Load failed"), type: "network", title: "Connection Error" },
    { error: new Error("connection timeout"), type: "network", title: "Connection Error" },
    { error: new Error("The request timed out"), type: "unknown", title: "Upload Failed" },
    {
      error: new DOMException("The operation was aborted.", "AbortError"),
      type: "unknown",
      title: "Upload Failed",
    },
    { error: new UploadTimeoutError(false), type: "timeout", title: "Upload Timed Out" },
    {
      error: new UploadTimeoutError(true),
      type: "outcome_unknown",
      title: "Upload Outcome Unknown",
    },
    { error: new RequestTimeoutError(1_800_000), type: "timeout", title: "Upload Timed Out" },
    { error: new TypeError("Failed to fetch"), type: "network", title: "Connection Error" },
    { error: new Error("Network error during upload"), type: "network", title: "Connection Error" },
    { error: new Error("getaddrinfo ENOTFOUND"), type: "network", title: "Connection Error" },
    {
      error: new Error("HTTP 401: Unauthorized"),
      type: "authentication",
      title: "Authentication Error",
    },
    { error: new Error("HTTP 403: nope"), type: "authentication", title: "Authentication Error" },
    { error: new Error("Invalid token"), type: "authentication", title: "Authentication Error" },
    { error: new Error("HTTP 413: Payload Too Large"), type: "file_size", title: "File Too Large" },
    {
      error: new Error("HTTP 415: Unsupported Media Type"),
      type: "file_format",
      title: "Unsupported File Format",
    },
    { error: new Error("the file is empty"), type: "file_corrupted", title: "Invalid File" },
    { error: new Error("HTTP 429: slow down"), type: "rate_limit", title: "Too Many Requests" },
    { error: new Error("Quota exceeded"), type: "rate_limit", title: "Too Many Requests" },
    { error: new Error("HTTP 500: HTTP 500 Error"), type: "server_error", title: "Server Error" },
    { error: new Error("HTTP 502: Bad Gateway"), type: "server_error", title: "Server Error" },
    {
      error: new Error("HTTP 404: Not found"),
      kind: "link",
      type: "invalid_url",
      title: "Invalid or Inaccessible URL",
    },
    {
      error: new Error("HTTP 404: Not found"),
      kind: "file",
      type: "unknown",
      title: "Upload Failed",
    },
    { error: new Error("HTTP 400: Bad Request"), type: "unknown", title: "Invalid Request" },
    { error: new Error("Upload aborted"), type: "unknown", title: "Upload Failed" },
    { error: "plain text", type: "unknown", title: "Upload Failed" },
  ])("$error.message → $type ($title)", ({ error, kind = "file", type, title }) => {
    const info = classifyUploadError(error, kind);
    expect(info).toMatchObject({ type, title });
    expect(info).not.toHaveProperty("errorCode");
  });

  it.each([
    { kind: "file", message: "Failed to upload the file. Please try again." },
    { kind: "link", message: "Failed to process the link. Please try again." },
  ] as const)("the generic failure of a $kind", ({ kind, message }) => {
    expect(classifyUploadError(new Error("???"), kind)).toStrictEqual({
      type: "unknown",
      title: "Upload Failed",
      message,
      suggestion:
        "Please check your internet connection and try again. If the problem persists, please contact support.",
      technicalDetails: "???",
    });
  });

  it("names the six formats in the format suggestion", () => {
    expect(classifyUploadError(new Error("HTTP 415"), "file").suggestion).toBe(
      "Supported formats: MP4, WebM, MP3, WAV, MPEG, M4A. Please convert your file to one of these formats and try again.",
    );
  });

  it.each(["fr", "jp", "ee"])("tells a time-out in %s, whatever its text", async (language) => {
    await changeLanguageForTest(language, async () => {
      expect(classifyUploadError(new RequestTimeoutError(1_800_000), "link").type).toBe("timeout");
      expect(classifyUploadError(new UploadTimeoutError(true), "file").type).toBe(
        "outcome_unknown",
      );
    });
  });

  it("a failure without a message becomes one and is logged", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const failure = asUploadFailure({}, "link");
    expect(failure.message).toBe("[object Object]");
    expect(failure.uploadErrorInfo.type).toBe("unknown");
    expect(asUploadFailure(new Error(""), "file").message).toBe("Upload failed");
    expect(error.mock.calls.map((call) => call[0])).toEqual([
      "Error uploading link:",
      "Error uploading file:",
    ]);
    error.mockRestore();
  });
});

describe("the upload's error body", () => {
  it.each([
    {
      name: "JSON with a message and a code",
      type: "application/json",
      text: '{"message":"Too big","code":"SUM003"}',
      body: { message: "Too big", code: "SUM003" },
    },
    {
      name: "error and errorCode when message and code are missing",
      type: "application/json; charset=utf-8",
      text: '{"error":"Nope","errorCode":"REC003"}',
      body: { message: "Nope", code: "REC003" },
    },
    {
      name: "details and error_code last",
      type: "application/json",
      text: '{"details":"Why","error_code":"FILE001"}',
      body: { message: "Why", code: "FILE001" },
    },
    {
      name: "a JSON body without a message",
      type: "application/json",
      text: '{"status":"bad"}',
      body: { message: "HTTP 400 Error" },
    },
    {
      name: "a JSON type over a body that is not JSON",
      type: "application/json",
      text: "<html>",
      body: { message: "HTTP 400 Error" },
    },
    {
      name: "JSON without a JSON type",
      type: "text/plain",
      text: '{"message":"Still read","code":"SUM001"}',
      body: { message: "Still read", code: "SUM001" },
    },
    {
      name: "plain text",
      type: "text/html",
      text: "Gateway Timeout",
      body: { message: "Gateway Timeout" },
    },
    { name: "an empty body", type: null, text: "", body: { message: "HTTP 400 Error" } },
    { name: "a bare JSON number as text", type: null, text: "42", body: { message: "42" } },
  ])("$name", ({ type, text, body }) => {
    expect(parseUploadErrorBody(400, type, text)).toStrictEqual(body);
  });

  it("reads an answer of the REST client; an unreadable body gives the fallback", async () => {
    const answer = new Response('{"message":"Bad link","code":"SUM004"}', {
      status: 400,
      headers: { "Content-Type": "application/json" },
    });
    const body = await readUploadErrorBody(answer);
    expect(new UploadHttpError(400, body)).toMatchObject({
      message: "HTTP 400: Bad link",
      status: 400,
      code: "SUM004",
    });
    const used = new Response("x", { status: 502 });
    await used.text();
    await expect(readUploadErrorBody(used)).resolves.toStrictEqual({ message: "HTTP 502 Error" });
  });
});

describe("accepted file names", () => {
  it.each([
    ["meeting.mp4", true],
    ["MEETING.MP4", true],
    ["a.b.m4a", true],
    ["call.wav", true],
    ["notes.txt", false],
    ["mp4", false],
    ["archive.mp4.zip", false],
  ])("%s: %s", (name, accepted) => expect(isSupportedUploadFile(name)).toBe(accepted));
});
