import { describe, expect, it } from "vitest";
import { invoke, listen, openUrl } from "../lib/native";
import type { FakeAnswers } from "./bridgeAnswers";
import { installFakeBridge } from "./fakeBridge";

describe("the typed fake bridge", () => {
  it("answers from its table, refuses with what an answer throws, and resolves null otherwise", async () => {
    installFakeBridge({
      get_audio_level: () => 0.5,
      prepare_recording_path: ({ path }) => `${path}.checked`,
      get_auth_headers: () => {
        throw "keyring locked";
      },
      "plugin:opener|open_url": () => null,
    });
    expect(await invoke("get_audio_level", {})).toBe(0.5);
    expect(await invoke("prepare_recording_path", { path: "/rec/a.wav" })).toBe(
      "/rec/a.wav.checked",
    );
    await expect(invoke("get_auth_headers", {})).rejects.toBe("keyring locked");
    await expect(openUrl("https://quorvel.example")).resolves.toBeUndefined();
    expect(await invoke("get_audio_devices", {})).toBeNull();
  });

  it("hands every call to onCall first and unlisted ones to otherwise", async () => {
    const bridge = installFakeBridge();
    const seen: string[] = [];
    bridge.answer(
      { is_system_audio_recording: () => true },
      {
        onCall: (cmd) => seen.push(cmd),
        otherwise: (cmd) => Promise.reject(`Command ${cmd} not found`),
      },
    );
    expect(await invoke("is_system_audio_recording", {})).toBe(true);
    await expect(invoke("get_audio_level", {})).rejects.toBe("Command get_audio_level not found");
    expect(seen).toEqual(["is_system_audio_recording", "get_audio_level"]);
  });

  it("delivers typed events and raw ones to the page's listeners", async () => {
    const bridge = installFakeBridge();
    const payloads: unknown[] = [];
    await listen("summarize-status", (event) => payloads.push(event.payload));
    bridge.emit("summarize-status", { status: "FAILED", error: "Server error 500" });
    bridge.emitRaw("summarize-status", 42);
    expect(payloads).toEqual([{ status: "FAILED", error: "Server error 500" }, 42]);
  });

  it("does not compile a table with a name that is no call, or an answer of another type", () => {
    const tables: FakeAnswers[] = [
      // @ts-expect-error not a command of the core
      { get_audio_levels: () => 0 },
      // @ts-expect-error the level is a number or null
      { get_audio_level: () => "loud" },
      // @ts-expect-error the device list is a list of devices
      { get_audio_devices: () => [{ name: "Monitor" }] },
      // @ts-expect-error the opener answers null
      { "plugin:opener|open_url": () => true },
    ];
    const bridge = installFakeBridge();
    // @ts-expect-error the payload of a storage failure names the file
    bridge.emit("storage-upload-status", { status: "failed", error: "x" });
    // @ts-expect-error not an event of the core
    bridge.emit("summarise-status", {});
    expect(tables).toHaveLength(4);
  });
});
