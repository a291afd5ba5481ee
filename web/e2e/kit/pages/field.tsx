import { useState } from "react";
import { Controller, useForm } from "react-hook-form";
import { Button } from "../../../src/components/ui/button";
import { Field } from "../../../src/components/ui/field";
import { Form } from "../../../src/components/ui/form";
import { Input, Textarea } from "../../../src/components/ui/input";
import { PasswordField } from "../../../src/components/ui/passwordField";
import { SearchableSelect } from "../../../src/components/ui/searchableSelect";
import { Select } from "../../../src/components/ui/select";

interface Values {
  email: string;
  notes: string;
  password: string;
  language: string;
  country: string | null;
}

const LANGUAGES = [
  { value: "", label: "Choose a language" },
  { value: "de", label: "German" },
  { value: "fr", label: "French" },
];

const COUNTRIES = [
  { value: "ee", label: "Estonia" },
  { value: "fr", label: "France" },
  { value: "jp", label: "Japan" },
];

/** Every text control in a field of one form, each with a hint and an error when left empty. */
export function FieldPage() {
  const form = useForm<Values>({
    defaultValues: { email: "", notes: "", password: "", language: "", country: null },
  });
  const [saved, setSaved] = useState<Values | null>(null);
  const { errors } = form.formState;
  return (
    <Form form={form} onSubmit={setSaved} className="flex max-w-md flex-col gap-4">
      <Field label="Work email" hint="Only for your account" error={errors.email?.message}>
        <Input type="email" {...form.register("email", { required: "Enter your email" })} />
      </Field>
      <Field label="Notes" hint="Shown beside the recording" error={errors.notes?.message}>
        <Textarea {...form.register("notes", { required: "Add a note" })} />
      </Field>
      <Field label="Password" hint="At least eight characters" error={errors.password?.message}>
        <PasswordField
          showLabel="Show password"
          hideLabel="Hide password"
          {...form.register("password", {
            required: "Enter a password",
            minLength: { value: 8, message: "Use at least eight characters" },
          })}
        />
      </Field>
      <Field label="Language" hint="Used for the summary" error={errors.language?.message}>
        <Select
          options={LANGUAGES}
          {...form.register("language", { required: "Pick a language" })}
        />
      </Field>
      <Field label="Country" hint="Where you work" error={errors.country?.message}>
        <Controller
          control={form.control}
          name="country"
          rules={{ required: "Pick a country" }}
          render={({ field }) => (
            <SearchableSelect options={COUNTRIES} value={field.value} onChange={field.onChange} />
          )}
        />
      </Field>
      <Button type="submit">Save</Button>
      <output data-testid="saved">{saved ? JSON.stringify(saved) : ""}</output>
    </Form>
  );
}
