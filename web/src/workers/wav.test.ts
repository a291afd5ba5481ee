import { describe, expect, it } from "vitest";
import { buildWav, WAV_HEADER_BYTES, writeWavHeader } from "./wav";

describe("the audio dump's WAV file", () => {
  it("starts with the 44-byte header of mono 16-bit PCM, little-endian", () => {
    const samples = new Int16Array([1, -2, 32767, -32768, 0]);
    const { wavBuffer, totalSamples, sampleRate } = buildWav([samples.buffer], 16000);
    const view = new DataView(wavBuffer);
    const text = (at: number) => String.fromCharCode(...new Uint8Array(wavBuffer, at, 4));
    expect(WAV_HEADER_BYTES).toBe(44);
    expect(wavBuffer.byteLength).toBe(44 + 10);
    expect([totalSamples, sampleRate]).toEqual([5, 16000]);
    expect({
      riff: text(0),
      riffSize: view.getUint32(4, true),
      wave: text(8),
      fmt: text(12),
      fmtSize: view.getUint32(16, true),
      format: view.getUint16(20, true),
      channels: view.getUint16(22, true),
      rate: view.getUint32(24, true),
      byteRate: view.getUint32(28, true),
      blockAlign: view.getUint16(32, true),
      bits: view.getUint16(34, true),
      data: text(36),
      dataSize: view.getUint32(40, true),
    }).toEqual({
      riff: "RIFF",
      riffSize: 36 + 10,
      wave: "WAVE",
      fmt: "fmt ",
      fmtSize: 16,
      format: 1,
      channels: 1,
      rate: 16000,
      byteRate: 32000,
      blockAlign: 2,
      bits: 16,
      data: "data",
      dataSize: 10,
    });
    // The exact bytes of the header's numbers, as a reader of the format sees them.
    expect([...new Uint8Array(wavBuffer, 4, 4)]).toEqual([46, 0, 0, 0]);
    expect([...new Uint8Array(wavBuffer, 24, 8)]).toEqual([0x80, 0x3e, 0, 0, 0x00, 0x7d, 0, 0]);
    expect([...new Uint8Array(wavBuffer, 44)]).toEqual([
      1, 0, 0xfe, 0xff, 0xff, 0x7f, 0, 0x80, 0, 0,
    ]);
  });

  it("holds every chunk's samples in order, an empty chunk among them", () => {
    const chunks = [
      new Int16Array([1, 2]),
      new Int16Array(0),
      new Int16Array([3]),
      new Int16Array([4, 5, 6]),
    ];
    const { wavBuffer, totalSamples } = buildWav(
      chunks.map((c) => c.buffer),
      16000,
    );
    expect(totalSamples).toBe(6);
    expect([...new Int16Array(wavBuffer, 44)]).toEqual([1, 2, 3, 4, 5, 6]);
    expect(new DataView(wavBuffer).getUint32(40, true)).toBe(12);
  });

  it("describes an hour at 16 kHz with sizes that fit the header's fields", () => {
    const view = new DataView(new ArrayBuffer(WAV_HEADER_BYTES));
    writeWavHeader(view, 16000 * 3600 * 2, 16000);
    expect(view.getUint32(40, true)).toBe(115_200_000);
    expect(view.getUint32(4, true)).toBe(115_200_036);
  });
});
