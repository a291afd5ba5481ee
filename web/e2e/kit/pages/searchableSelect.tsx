import { useState } from "react";
import { Button } from "../../../src/components/ui/button";
import { Field } from "../../../src/components/ui/field";
import { Modal, ModalTitle } from "../../../src/components/ui/modal";
import { SearchableSelect } from "../../../src/components/ui/searchableSelect";

const COUNTRIES = [
  { value: "ee", label: "Estonia" },
  { value: "fi", label: "Finland" },
  { value: "fr", label: "France" },
  { value: "gf", label: "French Guiana" },
  { value: "de", label: "Germany", disabled: true },
  { value: "jp", label: "Japan" },
];

/** A searchable select on the page, and one in a dialog, where Escape means two things. */
export function SearchableSelectPage() {
  const [country, setCountry] = useState<string | null>("ee");
  const [open, setOpen] = useState(false);
  const [zone, setZone] = useState<string | null>(null);
  return (
    <div className="flex max-w-md flex-col gap-4">
      <Field label="Country" hint="Where you work">
        <SearchableSelect
          options={COUNTRIES}
          value={country}
          onChange={setCountry}
          noOptionsText="No such country"
        />
      </Field>
      <output data-testid="value">{String(country)}</output>
      <Button onClick={() => setOpen(true)}>Choose a time zone</Button>
      <Modal open={open} onClose={() => setOpen(false)}>
        <ModalTitle>Time zone</ModalTitle>
        <Field label="Zone" className="mt-4">
          <SearchableSelect
            options={[
              { value: "tallinn", label: "Europe/Tallinn" },
              { value: "tokyo", label: "Asia/Tokyo" },
            ]}
            value={zone}
            onChange={setZone}
          />
        </Field>
      </Modal>
    </div>
  );
}
