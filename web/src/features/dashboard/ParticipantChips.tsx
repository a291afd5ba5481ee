// A recording's participants as chips in their colours, the rest behind "+N".
import { Chip } from "../../components/ui/chip";
import { Tooltip, TooltipsOnApproach } from "../../components/ui/tooltip";
import { participantColorHex, type ListParticipant } from "../library";
import { arrangeParticipants, participantChipLabel } from "./participantChips";

const MORE_CHIP_COLOR = "#E2E8F0";

function MoreContent({ hidden }: { hidden: ListParticipant[] }) {
  if (hidden.length === 1) return <>{hidden[0]?.name}</>;
  return (
    <>
      <strong className="block">{`${hidden.length} more participant${hidden.length > 1 ? "s" : ""}`}</strong>
      <span>{hidden.map((p) => p.name).join(", ")}</span>
    </>
  );
}

export function ParticipantChips({ participants }: { participants: readonly ListParticipant[] }) {
  const { rows, hidden } = arrangeParticipants(participants);
  // Each row's hints are built when the pointer or the focus comes to its chips, not with the page.
  return (
    <TooltipsOnApproach className="flex flex-col gap-1" data-testid="participant-chips">
      {rows.map((row, r) => (
        // A row never passes its column: a label that does not fit is cut short; the hint holds
        // the whole name.
        <div key={r} className="flex min-w-0 -space-x-1">
          {row.map((participant, i) => (
            <Tooltip key={`${r}-${i}`} content={participant.name}>
              <span className="relative min-w-0 hover:z-10" tabIndex={0}>
                <Chip
                  label={participantChipLabel(participant.name)}
                  color={participantColorHex(participant.color)}
                  fill="solid"
                />
              </span>
            </Tooltip>
          ))}
          {r === 1 && hidden.length > 0 ? (
            <Tooltip content={<MoreContent hidden={hidden} />}>
              <span className="relative shrink-0 hover:z-10" tabIndex={0}>
                <Chip label={`+${hidden.length}`} color={MORE_CHIP_COLOR} fill="solid" />
              </span>
            </Tooltip>
          ) : null}
        </div>
      ))}
    </TooltipsOnApproach>
  );
}
