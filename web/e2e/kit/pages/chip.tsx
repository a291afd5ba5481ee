import { useState } from "react";
import { Chip } from "../../../src/components/ui/chip";

const tags = ["Planning", "Hiring"];

/**
 * A row that opens on a click, or on Enter or Space while it has the focus, holding removable
 * chips and one that is not.
 */
export function ChipPage() {
  const [shown, setShown] = useState(tags);
  const [opened, setOpened] = useState(0);
  const open = () => setOpened((n) => n + 1);
  return (
    <div className="flex flex-col items-start gap-4">
      <div
        role="button"
        tabIndex={0}
        aria-label="Weekly sync"
        className="flex w-96 items-center gap-2 rounded border p-4"
        onClick={open}
        onKeyDown={(event) => {
          if (event.key !== "Enter" && event.key !== " ") return;
          event.preventDefault();
          open();
        }}
      >
        <span className="grow">Weekly sync</span>
        {shown.map((tag) => (
          <Chip
            key={tag}
            label={tag}
            onRemove={() => setShown((list) => list.filter((t) => t !== tag))}
            removeLabel={`Remove ${tag}`}
          />
        ))}
        <Chip label="3 files" tone="brand" />
      </div>
      <output data-testid="value">{JSON.stringify({ shown, opened })}</output>
    </div>
  );
}
