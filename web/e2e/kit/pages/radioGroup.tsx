import { useState } from "react";
import { Button } from "../../../src/components/ui/button";
import { RadioGroup } from "../../../src/components/ui/radioGroup";

type Length = "short" | "medium" | "long" | "full";

const LENGTHS = [
  { value: "short", label: "Short" },
  { value: "medium", label: "Medium", hint: "About a page" },
  { value: "long", label: "Long", disabled: true },
  { value: "full", label: "Full" },
] as const;

/** A group with nothing chosen yet (so it is invalid), an option with a hint and one disabled. */
export function RadioGroupPage() {
  const [length, setLength] = useState<Length | null>(null);
  return (
    <div className="flex max-w-md flex-col gap-4">
      <Button>Before</Button>
      <RadioGroup
        legend="Summary length"
        hint="Can be changed later"
        error={length ? undefined : "Pick a length"}
        options={LENGTHS}
        value={length}
        onValueChange={setLength}
      />
      <Button>After</Button>
      <output data-testid="value">{JSON.stringify(length)}</output>
    </div>
  );
}
