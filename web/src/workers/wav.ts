// The audio dump's file: 16-bit PCM WAV, a 44-byte header then the samples.

export const WAV_HEADER_BYTES = 44;

function ascii(view: DataView, at: number, text: string): void {
  for (let i = 0; i < text.length; i++) view.setUint8(at + i, text.charCodeAt(i));
}

/** The header of a mono 16-bit PCM file holding `dataBytes` bytes of samples. */
export function writeWavHeader(view: DataView, dataBytes: number, sampleRate: number): void {
  ascii(view, 0, "RIFF");
  view.setUint32(4, 36 + dataBytes, true);
  ascii(view, 8, "WAVE");
  ascii(view, 12, "fmt ");
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);
  view.setUint16(22, 1, true);
  view.setUint32(24, sampleRate, true);
  view.setUint32(28, sampleRate * 2, true);
  view.setUint16(32, 2, true);
  view.setUint16(34, 16, true);
  ascii(view, 36, "data");
  view.setUint32(40, dataBytes, true);
}

export interface WavResult {
  wavBuffer: ArrayBuffer;
  totalSamples: number;
  sampleRate: number;
}

/**
 * The whole file from buffers of signed 16-bit samples, in order. The samples are copied as
 * they lie in memory: little-endian on every machine the program runs on, as the format wants.
 */
export function buildWav(buffers: readonly ArrayBuffer[], sampleRate: number): WavResult {
  const dataBytes = buffers.reduce((sum, b) => sum + b.byteLength, 0);
  const wav = new Uint8Array(WAV_HEADER_BYTES + dataBytes);
  writeWavHeader(new DataView(wav.buffer), dataBytes, sampleRate);
  let at = WAV_HEADER_BYTES;
  for (const buffer of buffers) {
    wav.set(new Uint8Array(buffer), at);
    at += buffer.byteLength;
  }
  return { wavBuffer: wav.buffer, totalSamples: dataBytes / 2, sampleRate };
}
