// The copy of every chunk sent to the speech service, written as a WAV file beside the recording.
// Placeholder until the dump itself lands: it keeps the interface and collects nothing.
export const AudioDump = {
  start(_rate: number): void {},
  addChunk(_samples: Int16Array): void {},
  stop(): void {},
  async save(_path: string): Promise<void> {},
};
