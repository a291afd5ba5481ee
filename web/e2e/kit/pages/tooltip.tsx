import { Button } from "../../../src/components/ui/button";
import { Tooltip, TooltipsOnApproach } from "../../../src/components/ui/tooltip";

/**
 * A hint on a control, one on a disabled control, and a control without one; then two controls
 * in a box that builds their hints when the pointer or the focus first comes to it.
 */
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
      <TooltipsOnApproach className="flex gap-2">
        <Tooltip content="Share with the team">
          <Button>Share</Button>
        </Tooltip>
        <Tooltip content="Download the notes">
          <Button>Export</Button>
        </Tooltip>
      </TooltipsOnApproach>
    </div>
  );
}
