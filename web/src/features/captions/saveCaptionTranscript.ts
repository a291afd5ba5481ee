// Writes what the live session gathered beside the recording at `path`.
// Placeholder until the live text files land.
export async function saveCaptionTranscript(_path: string): Promise<void> {}
