import { useState } from "react";
import { Button } from "../../../src/components/ui/button";

/** Buttons in a form: one that only acts, one that sends the form, and one disabled. */
export function ButtonPage() {
  const [counts, setCounts] = useState({ added: 0, sent: 0, deleted: 0 });
  const count = (key: keyof typeof counts) => setCounts((c) => ({ ...c, [key]: c[key] + 1 }));
  return (
    <form
      className="flex items-start gap-4"
      onSubmit={(event) => {
        event.preventDefault();
        count("sent");
      }}
    >
      <Button onClick={() => count("added")}>Add a tag</Button>
      <Button type="submit" variant="primary">
        Send
      </Button>
      <Button variant="destructive" disabled onClick={() => count("deleted")}>
        Delete
      </Button>
      <output data-testid="value">{JSON.stringify(counts)}</output>
    </form>
  );
}
