import { describe, expect, it } from "vitest";
import { decodeAudioRecordingWarning } from "./events";

describe("decodeAudioRecordingWarning", () => {
  const message = "microphone: the default input went away; recording silence";

  it.each([
    {
      name: "a changed microphone with its name",
      payload: { kind: "device-changed", stream: "microphone", device: "USB Headset", message },
      decoded: { kind: "device-changed", stream: "microphone", device: "USB Headset" },
    },
    {
      name: "a lost output without a name",
      payload: { kind: "device-lost", stream: "system", device: null, message },
      decoded: { kind: "device-lost", stream: "system", device: null },
    },
    {
      name: "an output back, members the page does not read ignored",
      payload: { kind: "device-back", stream: "system", device: "Speakers", message, at: 12 },
      decoded: { kind: "device-back", stream: "system", device: "Speakers" },
    },
    {
      name: "a name around blanks",
      payload: { kind: "device-back", stream: "microphone", device: "  Headset ", message },
      decoded: { kind: "device-back", stream: "microphone", device: "Headset" },
    },
    ...[undefined, "", "   ", 42, { name: "Headset" }].map((device) => ({
      name: `a name of ${JSON.stringify(device) ?? "none"} as no name`,
      payload: { kind: "device-changed", stream: "system", device, message },
      decoded: { kind: "device-changed", stream: "system", device: null },
    })),
  ])("takes $name", ({ payload, decoded }) => {
    expect(decodeAudioRecordingWarning(payload)).toEqual(decoded);
  });

  it.each([
    { name: "null", payload: null },
    { name: "a text", payload: "device-lost" },
    { name: "a list", payload: ["device-lost", "microphone"] },
    { name: "an empty object", payload: {} },
    { name: "no kind", payload: { stream: "microphone", device: "Headset", message } },
    { name: "an unknown kind", payload: { kind: "device-removed", stream: "system", message } },
    { name: "a kind in capitals", payload: { kind: "DEVICE-LOST", stream: "system", message } },
    { name: "a kind that is no text", payload: { kind: 1, stream: "system", message } },
    { name: "no stream", payload: { kind: "device-lost", device: null, message } },
    { name: "an unknown stream", payload: { kind: "device-lost", stream: "camera", message } },
    { name: "a stream list", payload: { kind: "device-lost", stream: ["microphone"], message } },
  ])("drops $name", ({ payload }) => {
    expect(decodeAudioRecordingWarning(payload)).toBeNull();
  });
});
