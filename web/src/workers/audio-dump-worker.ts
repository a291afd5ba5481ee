// Builds the audio dump's WAV file off the page's thread: the sample buffers come in by
// transfer, the file goes back the same way.
import { buildWav } from "./wav";

interface DumpRequest {
  buffers: ArrayBuffer[];
  sampleRate: number;
}

self.onmessage = (event: MessageEvent<DumpRequest>) => {
  const { buffers, sampleRate } = event.data;
  const result = buildWav(buffers, sampleRate);
  self.postMessage(result, { transfer: [result.wavBuffer] });
};
