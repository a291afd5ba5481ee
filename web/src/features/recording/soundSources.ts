// The sound sources of a screen recording in the web view: the microphone picked on the card and
// the desktop's sound as the sound server offers it ("Monitor of …").
/** An audio input to bind the microphone to: label contains the preferred one, or is contained in it. */
export function matchMicrophone(
  inputs: { deviceId: string; label: string }[],
  preferred: string,
): string | undefined {
  const want = preferred.trim().toLowerCase();
  const labelled = inputs.filter((d) => d.deviceId && d.label.trim() !== "");
  const norm = (d: { label: string }) => d.label.trim().toLowerCase();
  return (
    labelled.find((d) => norm(d).includes(want)) ?? labelled.find((d) => want.includes(norm(d)))
  )?.deviceId;
}

export function stopTracks(stream: MediaStream | null | undefined): void {
  stream?.getTracks().forEach((track) => track.stop());
}

async function resolveMicDeviceId(preferred: string | null): Promise<string | undefined> {
  if (!preferred) return undefined;
  try {
    const inputs = async () =>
      (await navigator.mediaDevices.enumerateDevices()).filter(
        (d) => d.kind === "audioinput" && d.deviceId,
      );
    let list = await inputs();
    if (list.some((d) => !d.label)) {
      stopTracks(await navigator.mediaDevices.getUserMedia({ audio: true }));
      list = await inputs();
    }
    return matchMicrophone(list, preferred);
  } catch {
    return undefined;
  }
}

/** The microphone whose label matches `preferredLabel`, else the default one. */
export async function openMicrophone(preferredLabel: string | null): Promise<MediaStream> {
  const deviceId = await resolveMicDeviceId(preferredLabel);
  return navigator.mediaDevices.getUserMedia({
    audio: {
      echoCancellation: true,
      noiseSuppression: true,
      autoGainControl: true,
      ...(deviceId ? { deviceId: { exact: deviceId } } : {}),
    },
  });
}

/**
 * The desktop's sound as the sound server offers it ("Monitor of …"), for a display capture
 * that carries no audio of its own; without it the other speakers would be missing.
 */
export async function openSystemSound(): Promise<MediaStream | null> {
  try {
    const monitor = (await navigator.mediaDevices.enumerateDevices()).find(
      (d) => d.kind === "audioinput" && d.deviceId && /^monitor of /i.test(d.label.trim()),
    );
    if (!monitor) return null;
    return await navigator.mediaDevices.getUserMedia({
      audio: {
        deviceId: { exact: monitor.deviceId },
        echoCancellation: false,
        noiseSuppression: false,
        autoGainControl: false,
      },
    });
  } catch (error) {
    console.warn("System sound is not available:", error);
    return null;
  }
}
