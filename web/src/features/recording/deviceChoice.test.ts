import { describe, expect, it } from "vitest";
import {
  AudioRecordingService,
  microphoneChoices,
  type AudioDevice,
} from "./audioRecordingService";
import { matchMicrophone } from "./soundSources";
import { chooseContainerType, extensionForType } from "./webScreenRecorder";

const dev = (name: string, index: number): AudioDevice => ({ name, index });
const stereoMix = dev("Stereo Mix (Realtek)", 0);
const usbMic = dev("Microphone (USB)", 1);
const micLoopback = dev("Mic Loopback", 2);
const monitor = dev("Monitor of Built-in Audio Analog Stereo", 3);
const plainMic = dev("Built-in Audio Analog Stereo", 4);
const recommended = dev("Recommended", 9);

describe("device choice by name", () => {
  it.each([
    { devices: [stereoMix, usbMic], source: "microphone", want: usbMic },
    { devices: [stereoMix, usbMic], source: "speakers", want: stereoMix },
    { devices: [stereoMix, usbMic], source: "both", want: stereoMix },
    { devices: [stereoMix, usbMic], source: "system-default", want: recommended },
    { devices: [stereoMix, usbMic], source: "anything", want: recommended },
    // a loopback named "Mic" is system sound, not a microphone
    { devices: [micLoopback], source: "microphone", want: recommended },
    { devices: [micLoopback, usbMic], source: "speakers", want: micLoopback },
    // the sound server's name for the desktop's sound
    { devices: [plainMic, monitor], source: "speakers", want: monitor },
    { devices: [plainMic], source: "speakers", want: recommended },
  ])("$source among $devices.length devices", ({ devices, source, want }) => {
    expect(AudioRecordingService.getDeviceForAudioSource(devices, source, recommended)).toEqual(
      want,
    );
  });

  it("without a match or a recommendation there is no device", () => {
    expect(
      AudioRecordingService.getDeviceForAudioSource([plainMic], "microphone", null),
    ).toBeNull();
  });
});

describe("the card's microphones", () => {
  const nullMonitor = dev("Monitor of Null Output", 0);
  const sine = dev("Sine source at 880 Hz", 1);
  it.each([
    {
      name: "the sound server lists outputs' monitors first",
      devices: [nullMonitor, sine],
      want: [sine],
    },
    {
      name: "a monitor among inputs",
      devices: [monitor, plainMic, usbMic],
      want: [plainMic, usbMic],
    },
    {
      name: "other carriers of the computer's sound",
      devices: [stereoMix, micLoopback, usbMic],
      want: [usbMic],
    },
    { name: "nothing but a monitor", devices: [nullMonitor], want: [] },
    {
      name: "the default input, which the card offers as its default",
      devices: [nullMonitor, { ...sine, isDefault: true }, usbMic],
      want: [usbMic],
    },
    {
      name: "a monitor the sound server names in another language",
      devices: [{ ...dev("Monitor von Null-Ausgabe", 0), isMonitor: true }, sine],
      want: [sine],
    },
  ])("leaves out what plays the computer's sound: $name", ({ devices, want }) => {
    expect(microphoneChoices(devices)).toEqual(want);
  });
});

describe("binding the microphone by label", () => {
  const inputs = [
    { deviceId: "", label: "No id" },
    { deviceId: "empty", label: "  " },
    { deviceId: "usb", label: "USB Headset Microphone" },
    { deviceId: "builtin", label: "Built-in Audio" },
  ];
  it.each([
    { preferred: "usb headset", want: "usb" },
    { preferred: "  USB HEADSET MICROPHONE  ", want: "usb" },
    // the device label is contained in a longer preferred name
    { preferred: "Built-in Audio Analog Stereo", want: "builtin" },
    // an empty label is contained in every text: never matched
    { preferred: "Something else", want: undefined },
  ])("$preferred -> $want", ({ preferred, want }) => {
    expect(matchMicrophone(inputs, preferred)).toBe(want);
  });
});

describe("small pieces of the recorder", () => {
  it("file names follow what the recorder writes", () => {
    expect(chooseContainerType((t) => t === "video/mp4")).toBe("video/mp4");
    expect(chooseContainerType((t) => t.startsWith("video/webm"))).toBe("video/webm");
    expect(chooseContainerType(() => false)).toBe("video/webm");
    expect(extensionForType("video/mp4;codecs=avc1,mp4a")).toBe("mp4");
    expect(extensionForType("video/webm;codecs=vp8,opus")).toBe("webm");
  });
});
