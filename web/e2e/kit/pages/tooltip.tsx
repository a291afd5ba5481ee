import { Button } from "../../../src/components/ui/button";
import { Tooltip } from "../../../src/components/ui/tooltip";

/** A hint on a control, one on a disabled control, and a control without one. */
export function TooltipPage() {
  return (
    <div className="flex items-start gap-8 p-12">
      <Tooltip content="Start a recording">
        <Button>Record</Button>
      </Tooltip>
      <Tooltip content="Sign in to upload" disabledTrigger>
        <Button disabled>Upload</Button>
      </Tooltip>
      <Tooltip content={null}>
        <Button>Elsewhere</Button>
      </Tooltip>
    </div>
  );
}
