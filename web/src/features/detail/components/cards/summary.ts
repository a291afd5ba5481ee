// The summary card's copied text.

export function summaryCopyText(description: string, keyPoints: string[]): string {
  if (keyPoints.length === 0) return description;
  // "Key Points:" reads the same in every interface language.
  return `${description}\n\nKey Points:\n${keyPoints.map((point) => `- ${point}`).join("\n")}`;
}
