import { Button } from "../../../src/components/ui/button";
import { Field } from "../../../src/components/ui/field";
import { PasswordField } from "../../../src/components/ui/passwordField";

/** A password field whose reveal button is a Tab stop, and one whose button is kept out of it. */
export function PasswordFieldPage() {
  return (
    <div className="flex max-w-md flex-col gap-4">
      <Field label="New password">
        <PasswordField showLabel="Show new password" hideLabel="Hide new password" />
      </Field>
      <Field label="Current password">
        <PasswordField
          showLabel="Show current password"
          hideLabel="Hide current password"
          revealTabbable={false}
        />
      </Field>
      <Button>Done</Button>
    </div>
  );
}
