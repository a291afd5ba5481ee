import { useState } from "react";
import { Button } from "../../../src/components/ui/button";
import { Field } from "../../../src/components/ui/field";
import { Input } from "../../../src/components/ui/input";
import { Drawer } from "../../../src/components/ui/drawer";
import { ModalClose, ModalTitle } from "../../../src/components/ui/modal";

/** A side sheet with a field and two buttons, opened from the page, with a button beside it. */
export function DrawerPage() {
  const [open, setOpen] = useState(false);
  const [closed, setClosed] = useState(0);
  const [outside, setOutside] = useState(0);
  return (
    <div className="flex flex-col items-start gap-4">
      <Button onClick={() => setOutside((n) => n + 1)}>Outside</Button>
      <Button onClick={() => setOpen(true)}>Open filters</Button>
      <output data-testid="value">{JSON.stringify({ closed, outside })}</output>
      <Drawer
        open={open}
        onClose={() => {
          setOpen(false);
          setClosed((n) => n + 1);
        }}
        noDescription
      >
        <div className="flex flex-col gap-4 p-4">
          <ModalTitle>Filters</ModalTitle>
          <Field label="Participant">
            <Input />
          </Field>
          <div className="flex justify-end gap-2">
            <ModalClose asChild>
              <Button variant="outline">Close</Button>
            </ModalClose>
            <Button variant="primary">Apply</Button>
          </div>
        </div>
      </Drawer>
    </div>
  );
}
