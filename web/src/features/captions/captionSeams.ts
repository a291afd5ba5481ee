// Where the caption panels plug into the meeting screen; until they come these keep their
// shapes and show nothing.
import type { ReactElement } from "react";

export function LiveCaptionPanel(_props: { isActive: boolean }): ReactElement | null {
  return null;
}

export function LiveTranslation(_props: {
  isActive: boolean;
  targetLanguage: string | null;
}): ReactElement | null {
  return null;
}
