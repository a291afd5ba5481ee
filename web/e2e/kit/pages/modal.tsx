import { useState } from "react";
import { Button } from "../../../src/components/ui/button";
import { Field } from "../../../src/components/ui/field";
import { Input } from "../../../src/components/ui/input";
import { Modal, ModalDescription, ModalTitle } from "../../../src/components/ui/modal";

/** A dialog with a field and two buttons, opened from the page, with a button under it. */
export function ModalPage() {
  const [open, setOpen] = useState(false);
  const [closed, setClosed] = useState(0);
  const [outside, setOutside] = useState(0);
  return (
    <div className="flex flex-col items-start gap-4">
      <Button onClick={() => setOutside((n) => n + 1)}>Outside</Button>
      <Button onClick={() => setOpen(true)}>Open settings</Button>
      <output data-testid="value">{JSON.stringify({ closed, outside })}</output>
      <Modal
        open={open}
        onClose={() => {
          setOpen(false);
          setClosed((n) => n + 1);
        }}
      >
        <ModalTitle>Recording settings</ModalTitle>
        <ModalDescription>Choose how the next recording starts</ModalDescription>
        <Field label="Meeting name" className="mt-4">
          <Input />
        </Field>
        <div className="mt-4 flex justify-end gap-2">
          <Button variant="outline" onClick={() => setOpen(false)}>
            Cancel
          </Button>
          <Button variant="primary">Save</Button>
        </div>
      </Modal>
    </div>
  );
}
