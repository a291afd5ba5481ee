import { useState } from "react";
import { WindowedList } from "../../../src/components/ui/windowedList";

const WORDS =
  "the plan for next quarter moves the pricing page first and the onboarding mails after".split(
    " ",
  );

/** Row `i`: one to five lines at the narrow width, by a pattern that is not periodic in a view. */
const text = (i: number, longer: boolean) =>
  `Row ${i + 1}: ${Array.from({ length: 4 + ((i * 37) % 53) + (longer ? 30 : 0) }, (_, w) => WORDS[(i + w) % WORDS.length]).join(" ")}.`;

/** 1,000 rows of many heights in a 400 px view; buttons make the list narrower and its rows longer. */
export function WindowedListPage() {
  const [narrow, setNarrow] = useState(false);
  const [longer, setLonger] = useState(false);
  return (
    <div className="space-y-2">
      <button type="button" onClick={() => setNarrow((n) => !n)}>
        Narrower
      </button>
      <button type="button" onClick={() => setLonger((l) => !l)}>
        Longer rows
      </button>
      <div style={{ width: narrow ? "300px" : "500px" }}>
        <WindowedList
          count={1000}
          guessRem={4}
          gap="0.5rem"
          className="max-h-[400px] overflow-y-auto text-sm"
          renderRow={(i) => <p>{text(i, longer)}</p>}
        />
      </div>
    </div>
  );
}
