import { useState } from "react";
import { Button } from "../../../src/components/ui/button";
import {
  Popover,
  PopoverClose,
  PopoverContent,
  PopoverTrigger,
} from "../../../src/components/ui/popover";

/** A panel of tag buttons opened from its trigger, with a button beside it. */
export function PopoverPage() {
  const [picked, setPicked] = useState<string[]>([]);
  const pick = (text: string) => setPicked((list) => [...list, text]);
  return (
    <div className="flex items-start gap-4 p-12">
      <Popover>
        <PopoverTrigger asChild>
          <Button variant="outline">Tags</Button>
        </PopoverTrigger>
        <PopoverContent aria-label="More tags" className="flex flex-col gap-2">
          <Button onClick={() => pick("Planning")}>Planning</Button>
          <Button onClick={() => pick("Hiring")}>Hiring</Button>
          <PopoverClose asChild>
            <Button variant="outline">Done</Button>
          </PopoverClose>
        </PopoverContent>
      </Popover>
      <Button onClick={() => pick("outside")}>Outside</Button>
      <output data-testid="value">{JSON.stringify(picked)}</output>
    </div>
  );
}
