import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState, type ReactElement } from "react";
import { useForm } from "react-hook-form";
import { describe, expect, it, vi } from "vitest";
import { Checkbox } from "./checkbox";
import { Field } from "./field";
import { Form } from "./form";
import { Input, Textarea } from "./input";
import { Modal } from "./modal";
import { PasswordField } from "./passwordField";
import { RadioGroup } from "./radioGroup";
import { SearchableSelect } from "./searchableSelect";
import { Select } from "./select";
import { Switch, SwitchField } from "./switch";

const LANGUAGES = [
  { value: "de", label: "German" },
  { value: "fr", label: "French" },
  { value: "ja", label: "Japanese" },
];

const controls: [string, () => ReactElement][] = [
  ["Input", () => <Input />],
  ["Textarea", () => <Textarea />],
  ["PasswordField", () => <PasswordField showLabel="Show" hideLabel="Hide" />],
  ["Select", () => <Select options={LANGUAGES} defaultValue="fr" />],
  [
    "SearchableSelect",
    () => <SearchableSelect options={LANGUAGES} value="fr" onChange={() => {}} />,
  ],
];

describe("a field ties its control to its label, hint and error", () => {
  it.each(controls)("%s", (_name, control) => {
    const { rerender } = render(
      <Field label="Language" hint="Used for the summary">
        {control()}
      </Field>,
    );
    const input = screen.getByLabelText("Language");
    expect(input).toHaveAccessibleDescription("Used for the summary");
    expect(input).not.toHaveAttribute("aria-invalid");

    rerender(
      <Field label="Language" hint="Used for the summary" error="Pick a language">
        {control()}
      </Field>,
    );
    // The same element, now invalid, reads its hint and then its error.
    expect(screen.getByLabelText("Language")).toBe(input);
    expect(input).toHaveAttribute("aria-invalid", "true");
    expect(input).toHaveAccessibleDescription("Used for the summary Pick a language");
  });

  it("a hidden label still names the control", () => {
    render(
      <Field label="Work email" hideLabel error="Email is required">
        <Input placeholder="Work email" />
      </Field>,
    );
    const input = screen.getByRole("textbox", { name: "Work email" });
    expect(document.querySelector(`label[for="${input.id}"]`)).toHaveClass("sr-only");
    expect(input).toHaveAccessibleDescription("Email is required");
  });

  it("a check box, a radio group and a switch row carry their own label, hint and error", () => {
    render(
      <>
        <SwitchField
          label="Noise reduction"
          description="Filters steady background sound"
          checked
          onCheckedChange={() => {}}
        />
        <Checkbox label="I agree" hint="Read them first" error="You must agree" />
        <RadioGroup
          legend="Theme"
          hint="Applies at once"
          error="Choose a theme"
          value={null}
          onValueChange={() => {}}
          options={[
            { value: "light", label: "Light", hint: "Bright" },
            { value: "dark", label: "Dark" },
          ]}
        />
      </>,
    );
    const box = screen.getByRole("checkbox", { name: "I agree" });
    expect(box).toHaveAttribute("aria-invalid", "true");
    expect(box).toHaveAccessibleDescription("Read them first You must agree");
    const group = screen.getByRole("radiogroup", { name: "Theme" });
    expect(group).toHaveAccessibleDescription("Applies at once Choose a theme");
    expect(screen.getByRole("radio", { name: "Light" })).toHaveAccessibleDescription("Bright");
    const toggle = screen.getByRole("switch", { name: "Noise reduction" });
    expect(toggle).toBeChecked();
    expect(toggle).toHaveAccessibleDescription("Filters steady background sound");
  });
});

describe("keyboard", () => {
  it("Tab visits the controls in order; a reveal button kept out of the way is skipped", async () => {
    const user = userEvent.setup();
    render(
      <>
        <Field label="Name">
          <Input />
        </Field>
        <Field label="Password">
          <PasswordField showLabel="Show password" hideLabel="Hide password" />
        </Field>
        <Field label="Current password">
          <PasswordField showLabel="Show current" hideLabel="Hide current" revealTabbable={false} />
        </Field>
        <Switch aria-label="Analytics" checked={false} onCheckedChange={() => {}} />
        <Checkbox label="Terms" />
        <Field label="Language">
          <SearchableSelect options={LANGUAGES} value={null} onChange={() => {}} />
        </Field>
      </>,
    );
    const order = [
      screen.getByLabelText("Name"),
      screen.getByLabelText("Password"),
      screen.getByRole("button", { name: "Show password" }),
      screen.getByLabelText("Current password"),
      screen.getByRole("switch", { name: "Analytics" }),
      screen.getByRole("checkbox", { name: "Terms" }),
      screen.getByRole("combobox", { name: "Language" }),
    ];
    for (const element of order) {
      await user.tab();
      expect(element).toHaveFocus();
    }
  });

  it("Space flips a switch; the arrows move a radio group's choice", async () => {
    const user = userEvent.setup();
    const onSwitch = vi.fn();
    function Theme() {
      const [theme, setTheme] = useState<"light" | "dark" | "system">("light");
      return (
        <RadioGroup
          legend="Theme"
          value={theme}
          onValueChange={setTheme}
          options={[
            { value: "light", label: "Light" },
            { value: "dark", label: "Dark" },
            { value: "system", label: "System" },
          ]}
        />
      );
    }
    render(
      <>
        <Switch aria-label="Analytics" checked={false} onCheckedChange={onSwitch} />
        <Theme />
      </>,
    );
    await user.tab();
    await user.keyboard(" ");
    expect(onSwitch).toHaveBeenCalledWith(true);
    await user.tab();
    expect(screen.getByRole("radio", { name: "Light" })).toHaveFocus();
    await user.keyboard("{ArrowDown}");
    expect(screen.getByRole("radio", { name: "Dark" })).toBeChecked();
    await user.keyboard("{ArrowDown}");
    expect(screen.getByRole("radio", { name: "System" })).toBeChecked();
  });
});

describe("searchable select", () => {
  function Language({ onChange }: { onChange: (value: string | null) => void }) {
    const [value, setValue] = useState<string | null>("fr");
    return (
      <Field label="Language">
        <SearchableSelect
          options={LANGUAGES}
          value={value}
          noOptionsText="No language"
          onChange={(next) => {
            setValue(next);
            onChange(next);
          }}
        />
      </Field>
    );
  }

  it("arrows move through the list, Enter chooses, typing narrows it, the clear button empties it", async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Language onChange={onChange} />);
    const input = screen.getByRole("combobox", { name: "Language" });
    await user.click(input);
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();

    await user.keyboard("{ArrowDown}");
    expect(screen.getByRole("listbox")).toBeInTheDocument();
    // The list opens on the current choice; one step down is the next language.
    await user.keyboard("{ArrowDown}");
    await user.keyboard("{Enter}");
    expect(onChange).toHaveBeenLastCalledWith("ja");
    expect(screen.queryByRole("listbox")).toBeNull();

    await user.type(input, "ger");
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["German"]);
    await user.keyboard("{Enter}");
    expect(onChange).toHaveBeenLastCalledWith("de");

    await user.type(input, "xyz");
    expect(screen.getByText("No language")).toBeInTheDocument();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();

    // react-select's clear button is reached by the pointer only.
    expect(screen.getByText("German")).toBeInTheDocument();
    const clear = document.querySelector<HTMLElement>(".searchable-select__clear-indicator");
    expect(clear).not.toBeNull();
    await user.pointer({ keys: "[MouseLeft]", target: clear! });
    expect(onChange).toHaveBeenLastCalledWith(null);
    expect(screen.queryByText("German")).toBeNull();
  });

  it("Escape in a dialog closes the open list first, then the dialog", async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(
      <Modal open onClose={onClose}>
        <Field label="Language">
          <SearchableSelect options={LANGUAGES} value={null} onChange={() => {}} />
        </Field>
      </Modal>,
    );
    await user.click(screen.getByRole("combobox", { name: "Language" }));
    await user.keyboard("{ArrowDown}");
    expect(screen.getByRole("listbox")).toBeInTheDocument();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    await user.keyboard("{Escape}");
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});

describe("form", () => {
  it("checks its fields itself and hands valid values to onSubmit", async () => {
    const user = userEvent.setup();
    const onSubmit = vi.fn();
    function Rename() {
      const form = useForm<{ name: string }>({ defaultValues: { name: "" } });
      const error = form.formState.errors.name?.message;
      return (
        <Form form={form} onSubmit={onSubmit}>
          <Field label="Folder name" error={error}>
            <Input {...form.register("name", { required: "A name is required" })} />
          </Field>
          <button type="submit">Rename</button>
        </Form>
      );
    }
    render(<Rename />);
    await user.click(screen.getByRole("button", { name: "Rename" }));
    const input = screen.getByLabelText("Folder name");
    await waitFor(() => expect(input).toHaveAccessibleDescription("A name is required"));
    expect(input).toHaveFocus();
    expect(onSubmit).not.toHaveBeenCalled();
    await user.type(input, "Design reviews");
    await user.click(screen.getByRole("button", { name: "Rename" }));
    await waitFor(() => expect(onSubmit).toHaveBeenCalledTimes(1));
    expect(onSubmit.mock.calls[0]?.[0]).toEqual({ name: "Design reviews" });
  });
});
