import { useState } from "react";
import { Button } from "../../../src/components/ui/button";
import { ConfirmDialog } from "../../../src/components/ui/ConfirmDialog";

declare global {
  interface Window {
    /** Ends the deletion the page's confirmation started; the suite calls it. */
    kitFinishDeletion?: () => void;
  }
}

/**
 * A deletion asked for in a confirmation that stays busy until the suite ends it, and a
 * confirmation with the kit's default texts, each opened from a button of the page.
 */
export function ConfirmDialogPage() {
  const [asking, setAsking] = useState<"delete" | "leave" | null>(null);
  const [busy, setBusy] = useState(false);
  const [answers, setAnswers] = useState<string[]>([]);
  const answer = (text: string) => setAnswers((list) => [...list, text]);
  return (
    <div className="flex flex-col items-start gap-4">
      <Button onClick={() => answer("outside")}>Outside</Button>
      <Button onClick={() => setAsking("delete")}>Delete recording</Button>
      <Button onClick={() => setAsking("leave")}>Leave page</Button>
      <output data-testid="value">{JSON.stringify(answers)}</output>
      <ConfirmDialog
        open={asking === "delete"}
        title="Delete Weekly sync"
        description="The recording and its notes go for good"
        confirmText="Delete"
        cancelText="Cancel"
        confirmVariant="destructive"
        isLoading={busy}
        onConfirm={() => {
          answer("delete");
          setBusy(true);
          window.kitFinishDeletion = () => {
            setBusy(false);
            setAsking(null);
            answer("deleted");
          };
        }}
        onCancel={() => {
          answer("keep");
          setAsking(null);
        }}
      />
      <ConfirmDialog
        open={asking === "leave"}
        title="Leave this page?"
        onConfirm={() => {
          answer("leave");
          setAsking(null);
        }}
        onCancel={() => {
          answer("stay");
          setAsking(null);
        }}
      />
    </div>
  );
}
