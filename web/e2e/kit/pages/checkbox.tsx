import { useState } from "react";
import { Checkbox } from "../../../src/components/ui/checkbox";

/** A check box whose label holds a button of its own, invalid until it is ticked. */
export function CheckboxPage() {
  const [accepted, setAccepted] = useState(false);
  const [termsShown, setTermsShown] = useState(false);
  return (
    <div className="flex max-w-md flex-col gap-4">
      <Checkbox
        label={
          <>
            I accept the{" "}
            <button type="button" className="underline" onClick={() => setTermsShown(true)}>
              terms
            </button>
          </>
        }
        hint="Needed to create the account"
        error={accepted ? undefined : "Accept the terms to go on"}
        checked={accepted}
        onChange={(event) => setAccepted(event.target.checked)}
      />
      <output data-testid="terms">{termsShown ? "terms shown" : ""}</output>
    </div>
  );
}
