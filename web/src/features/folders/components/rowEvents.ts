// Chips and the tag row sit on a recording's row or card, which opens the recording on a click
// or a key press: what happens inside them, their menus and dialogs included (React passes
// events of portalled content up the component tree), stays inside them.
import type { SyntheticEvent } from "react";

const stop = (event: SyntheticEvent) => event.stopPropagation();

export const keepFromRow = { onClick: stop, onKeyDown: stop } as const;
