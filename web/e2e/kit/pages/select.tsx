import { useState } from "react";
import { Field } from "../../../src/components/ui/field";
import { Select } from "../../../src/components/ui/select";

const LANGUAGES = [
  { value: "de", label: "German" },
  { value: "tlh", label: "Klingon", disabled: true },
  { value: "fr", label: "French" },
  { value: "ja", label: "Japanese" },
];

/** The platform's select in a field, with an option that cannot be chosen. */
export function SelectPage() {
  const [language, setLanguage] = useState("de");
  return (
    <div className="flex max-w-md flex-col gap-4">
      <Field label="Summary language" hint="The summary is written in it">
        <Select
          options={LANGUAGES}
          value={language}
          onChange={(event) => setLanguage(event.target.value)}
        />
      </Field>
      <output data-testid="value">{language}</output>
    </div>
  );
}
