import { useState } from "react";
import { Switch, SwitchField } from "../../../src/components/ui/switch";

/** A settings row named by its label, one named apart from it, and a switch that is disabled. */
export function SwitchPage() {
  const [noise, setNoise] = useState(false);
  const [system, setSystem] = useState(true);
  return (
    <div className="flex max-w-md flex-col gap-4">
      <SwitchField
        label="Noise reduction"
        description="Filters steady background sound"
        checked={noise}
        onCheckedChange={setNoise}
      />
      <SwitchField
        label="System audio"
        switchLabel="Record the computer's sound"
        description="What the other side says"
        checked={system}
        onCheckedChange={setSystem}
      />
      <Switch aria-label="Automatic gain" checked={false} onCheckedChange={() => {}} disabled />
      <output data-testid="value">{JSON.stringify({ noise, system })}</output>
    </div>
  );
}
