import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { TOAST_EVENT } from "../../components/ui/toast";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import {
  CaptionControl,
  NO_MIX_WARNING,
  restartCaptionTapIfRunning,
  setCaptionSource,
  startCaptionTap,
  stopCaptionTap,
  WORKLET_URL,
} from "./captionTap";
import { GladiaStreamingService } from "./gladiaStreamingService";

class FakeNode {
  links: unknown[] = [];
  disconnected: unknown[] = [];
  connect(target: unknown) {
    this.links.push(target);
    return target;
  }
  disconnect(target?: unknown) {
    this.disconnected.push(target ?? "all");
  }
}

class FakeWorkletNode extends FakeNode {
  static made: FakeWorkletNode[] = [];
  port = {
    onmessage: null as ((event: { data: unknown }) => void) | null,
    posted: [] as unknown[],
    postMessage(message: unknown) {
      this.posted.push(message);
    },
  };
  constructor(
    readonly context: unknown,
    readonly name: string,
  ) {
    super();
    FakeWorkletNode.made.push(this);
  }
}

function fakeContext() {
  const gains: (FakeNode & { gain: { value: number } })[] = [];
  return {
    state: "suspended",
    destination: new FakeNode(),
    resume: vi.fn(async function (this: { state: string }) {
      this.state = "running";
    }),
    audioWorklet: { addModule: vi.fn(async () => {}) },
    gains,
    createGain() {
      const gain = Object.assign(new FakeNode(), { gain: { value: 1 } });
      gains.push(gain);
      return gain;
    },
  };
}

let active: boolean;
let bridge: FakeBridge;
let statuses: unknown[];
const onStatus = (event: Event) => statuses.push((event as CustomEvent).detail);

beforeEach(() => {
  vi.useFakeTimers();
  FakeWorkletNode.made = [];
  vi.stubGlobal("AudioWorkletNode", FakeWorkletNode);
  active = false;
  vi.spyOn(GladiaStreamingService, "isActive").mockImplementation(() => active);
  vi.spyOn(GladiaStreamingService, "start").mockImplementation(async () => {
    active = true;
  });
  vi.spyOn(GladiaStreamingService, "stop").mockImplementation(async () => {
    active = false;
  });
  vi.spyOn(GladiaStreamingService, "sendAudio").mockImplementation(() => {});
  bridge = installFakeBridge();
  bridge.invoke.mockResolvedValue(null);
  statuses = [];
  window.addEventListener("caption-status", onStatus);
});

afterEach(async () => {
  await stopCaptionTap();
  setCaptionSource(null);
  window.removeEventListener("caption-status", onStatus);
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function attachSource() {
  const context = fakeContext();
  const mixNode = new FakeNode();
  setCaptionSource({
    context: context as unknown as AudioContext,
    mixNode: mixNode as unknown as AudioNode,
  });
  return { context, mixNode };
}

describe("the caption tap", () => {
  it("without a recording's mix only warns", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    await startCaptionTap();
    expect(warn).toHaveBeenCalledWith(NO_MIX_WARNING);
    expect(GladiaStreamingService.start).not.toHaveBeenCalled();
  });

  it("opens the session, then reads the mix through the worklet into a silent gain", async () => {
    const { context, mixNode } = attachSource();
    await startCaptionTap();
    expect(context.resume).toHaveBeenCalled();
    expect(GladiaStreamingService.start).toHaveBeenCalledTimes(1);
    expect(context.audioWorklet.addModule).toHaveBeenCalledWith(WORKLET_URL);
    const [node] = FakeWorkletNode.made;
    expect(node?.name).toBe("caption-processor");
    const gain = context.gains[0]!;
    expect(gain.gain.value).toBe(0);
    expect(mixNode.links).toEqual([node]);
    expect(node!.links).toEqual([gain]);
    expect(gain.links).toEqual([context.destination]);

    const samples = new Int16Array(4800);
    node!.port.onmessage?.({ data: { type: "chunk", samples } });
    node!.port.onmessage?.({ data: { type: "level", samples } });
    node!.port.onmessage?.({ data: { type: "chunk", samples: [1, 2] } });
    expect(GladiaStreamingService.sendAudio).toHaveBeenCalledTimes(1);
    expect(GladiaStreamingService.sendAudio).toHaveBeenCalledWith(samples);

    // A second start keeps the one tap.
    await startCaptionTap();
    expect(FakeWorkletNode.made).toHaveLength(1);
  });

  it("stops the worklet, takes it off the mix and ends the session", async () => {
    const { mixNode } = attachSource();
    await startCaptionTap();
    const [node] = FakeWorkletNode.made;
    await stopCaptionTap();
    expect(node!.port.posted).toEqual([{ command: "stop" }]);
    expect(mixNode.disconnected).toEqual([node]);
    expect(node!.disconnected).toEqual(["all"]);
    expect(GladiaStreamingService.stop).toHaveBeenCalled();
  });

  it.each([
    { suppress: false, events: [{ status: "error", key: "caption_unavailable" }] },
    { suppress: true, events: [] },
  ])(
    "a session that cannot open never fails the caller (suppressed: $suppress)",
    async ({ suppress, events }) => {
      const error = vi.spyOn(console, "error").mockImplementation(() => {});
      vi.mocked(GladiaStreamingService.start).mockRejectedValue(new Error("refused"));
      attachSource();
      await expect(startCaptionTap({ suppressErrorEvent: suppress })).resolves.toBeUndefined();
      expect(error).toHaveBeenCalledWith("[CaptionTap] Failed to start Gladia:", expect.any(Error));
      expect(statuses).toEqual(events);
      expect(FakeWorkletNode.made).toHaveLength(0);
    },
  );

  it("attaches nothing when a stop came while the session opened", async () => {
    attachSource();
    let open: () => void = () => {};
    vi.mocked(GladiaStreamingService.start).mockImplementation(
      () => new Promise<void>((resolve) => (open = () => ((active = true), resolve()))),
    );
    const started = startCaptionTap();
    await vi.advanceTimersByTimeAsync(0);
    await stopCaptionTap();
    open();
    await started;
    expect(FakeWorkletNode.made).toHaveLength(0);
  });
});

describe("restart after a language change", () => {
  let toasts: unknown[];
  const onToast = (event: Event) => toasts.push((event as CustomEvent).detail);
  beforeEach(() => {
    toasts = [];
    window.addEventListener(TOAST_EVENT, onToast);
    vi.spyOn(console, "error").mockImplementation(() => {});
  });
  afterEach(() => window.removeEventListener(TOAST_EVENT, onToast));

  it("does nothing without a running screen recording", async () => {
    await restartCaptionTapIfRunning();
    expect(GladiaStreamingService.stop).not.toHaveBeenCalled();
    expect(statuses).toEqual([]);
  });

  it("three attempts, 400 and 800 ms apart, one toast, then the error", async () => {
    attachSource();
    vi.mocked(GladiaStreamingService.start).mockRejectedValue(new Error("refused"));
    const restarted = restartCaptionTapIfRunning();
    await vi.advanceTimersByTimeAsync(0);
    expect(GladiaStreamingService.stop).toHaveBeenCalled();
    expect(statuses).toEqual([{ status: "reconnecting" }]);
    expect(GladiaStreamingService.start).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(399);
    expect(GladiaStreamingService.start).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(GladiaStreamingService.start).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(799);
    expect(GladiaStreamingService.start).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(1);
    await restarted;
    expect(GladiaStreamingService.start).toHaveBeenCalledTimes(3);
    expect(toasts).toEqual([
      {
        title: "Reconnecting live captions",
        description: "Updating translation language. Captions will resume shortly.",
        type: "info",
        duration: 2500,
      },
    ]);
    expect(statuses).toEqual([
      { status: "reconnecting" },
      { status: "error", key: "caption_unavailable" },
    ]);
  });

  it("ends at the first attempt that opens a session", async () => {
    attachSource();
    vi.mocked(GladiaStreamingService.start)
      .mockRejectedValueOnce(new Error("refused"))
      .mockImplementation(async () => {
        active = true;
      });
    const restarted = restartCaptionTapIfRunning();
    await vi.advanceTimersByTimeAsync(400);
    await restarted;
    expect(GladiaStreamingService.start).toHaveBeenCalledTimes(2);
    expect(statuses).toEqual([{ status: "reconnecting" }]);
    expect(toasts).toHaveLength(1);
    expect(FakeWorkletNode.made).toHaveLength(1);
  });
});

describe("CaptionControl.toggle", () => {
  it.each([
    {
      options: { languageCode: "en-US", sourceLanguage: "en", targetLanguage: "fr" },
      args: { enabled: true, languageCode: "en-US", sourceLanguage: "en", targetLanguage: "fr" },
    },
    {
      options: undefined,
      args: { enabled: true, sourceLanguage: "en", targetLanguage: null },
    },
  ])("tells the core, then starts the tap", async ({ options, args }) => {
    attachSource();
    await CaptionControl.toggle(true, options);
    expect(bridge.invoke).toHaveBeenCalledWith("toggle_captions", args);
    expect(GladiaStreamingService.start).toHaveBeenCalled();
  });

  it("a refused command leaves the tap as it was", async () => {
    attachSource();
    bridge.invoke.mockRejectedValue(new Error("no core"));
    await expect(CaptionControl.toggle(true)).rejects.toThrow("no core");
    expect(GladiaStreamingService.start).not.toHaveBeenCalled();
    await expect(CaptionControl.toggle(false)).rejects.toThrow("no core");
    expect(GladiaStreamingService.stop).not.toHaveBeenCalled();
  });

  it("off stops the tap and the session", async () => {
    attachSource();
    await CaptionControl.toggle(true);
    await CaptionControl.toggle(false);
    expect(bridge.invoke).toHaveBeenLastCalledWith("toggle_captions", {
      enabled: false,
      sourceLanguage: "en",
      targetLanguage: null,
    });
    expect(GladiaStreamingService.stop).toHaveBeenCalled();
    expect(FakeWorkletNode.made[0]!.port.posted).toEqual([{ command: "stop" }]);
  });
});
