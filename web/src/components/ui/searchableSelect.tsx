import { useEffect, useState, type ReactNode } from "react";
import ReactSelect, { components, type InputProps, type SingleValue } from "react-select";
import { cn } from "../../lib/cn";
import { useFieldControl } from "./field";
import type { SelectOption } from "./select";

export interface SearchableSelectProps<V extends string> {
  options: readonly SelectOption<V>[];
  value: V | null;
  /** Called with the chosen value, or null when the choice is cleared. */
  onChange: (value: V | null) => void;
  /** Shown while nothing is chosen (may carry an icon). */
  placeholder?: ReactNode;
  /** Shown in the open list when the typed text matches nothing. */
  noOptionsText?: string;
  /** The accessible name, where no `Field` label names the control. */
  "aria-label"?: string;
  clearable?: boolean;
  disabled?: boolean;
  /** Shows a spinner at the control's right end, e.g. while the choice is being applied. */
  loading?: boolean;
  /** The control's id; inside a `Field` the field's is used. */
  id?: string;
  /** Where the open list goes; "auto" opens it upwards when the room below is short. */
  menuPlacement?: "auto" | "bottom" | "top";
  className?: string;
}

// The list's own input carries react-select's live-region description; it also has to carry the
// field's hint and error, which only the field's context knows.
function FieldInput<V extends string>(props: InputProps<SelectOption<V>, false>) {
  const control = useFieldControl();
  const describedBy = [control["aria-describedby"], props["aria-describedby"]]
    .filter(Boolean)
    .join(" ");
  return <components.Input {...props} aria-describedby={describedBy || undefined} />;
}

/** The props that are set; react-select's types take no explicit `undefined`. */
function defined<T extends Record<string, unknown>>(props: T) {
  return Object.fromEntries(Object.entries(props).filter(([, v]) => v !== undefined)) as {
    [K in keyof T]?: Exclude<T[K], undefined>;
  };
}

/**
 * A single choice from a long list, with a search box and an optional clear button. Escape closes
 * an open list without reaching a dialog around it; a second Escape then closes the dialog.
 */
export function SearchableSelect<V extends string>({
  options,
  value,
  onChange,
  placeholder,
  noOptionsText,
  "aria-label": ariaLabel,
  clearable = true,
  disabled = false,
  loading = false,
  id,
  menuPlacement = "bottom",
  className,
}: SearchableSelectProps<V>) {
  const { tone, ...control } = useFieldControl(id);
  const [menuOpen, setMenuOpen] = useState(false);

  // A dialog listens for Escape on the document in the capture phase, before the list sees it,
  // and closes unless the event was already handled. The window's capture phase comes first:
  // there an open list marks its Escape as handled and then closes itself as usual.
  useEffect(() => {
    if (!menuOpen) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "Escape") event.preventDefault();
    };
    window.addEventListener("keydown", onKeyDown, { capture: true });
    return () => window.removeEventListener("keydown", onKeyDown, { capture: true });
  }, [menuOpen]);

  const selected = options.find((option) => option.value === value) ?? null;
  return (
    <ReactSelect<SelectOption<V>, false>
      unstyled
      classNamePrefix="searchable-select"
      {...defined({
        inputId: control.id,
        "aria-label": ariaLabel,
        "aria-invalid": control["aria-invalid"],
        className,
        placeholder,
        noOptionsMessage: noOptionsText === undefined ? undefined : () => noOptionsText,
      })}
      options={options}
      value={selected}
      isOptionDisabled={(option) => option.disabled === true}
      onChange={(option: SingleValue<SelectOption<V>>) => onChange(option?.value ?? null)}
      isClearable={clearable}
      isDisabled={disabled}
      isLoading={loading}
      isSearchable
      menuPlacement={menuPlacement}
      onMenuOpen={() => setMenuOpen(true)}
      onMenuClose={() => setMenuOpen(false)}
      components={{ Input: FieldInput }}
      classNames={{
        control: ({ isFocused, isDisabled }) =>
          cn(
            "min-h-9 rounded-md border px-2 text-sm",
            tone === "onDark"
              ? "border-white/15 bg-white/5 text-white"
              : "border-neutral-300 bg-white dark:border-neutral-600 dark:bg-neutral-900",
            isFocused && "border-brand ring-1 ring-brand",
            isDisabled && "opacity-50",
            control["aria-invalid"] && "border-red-500",
          ),
        placeholder: () => "text-neutral-400",
        indicatorsContainer: () => "gap-1 text-neutral-400",
        clearIndicator: () => "cursor-pointer p-1 hover:text-neutral-600",
        dropdownIndicator: () => "p-1",
        loadingIndicator: () => "p-1 text-brand",
        menu: () =>
          "mt-1 rounded-md border border-neutral-200 bg-white py-1 text-sm shadow-lg " +
          "dark:border-neutral-700 dark:bg-neutral-900",
        option: ({ isFocused, isSelected, isDisabled }) =>
          cn(
            "cursor-pointer px-3 py-1.5",
            isFocused && "bg-neutral-100 dark:bg-neutral-800",
            isSelected && "font-medium text-brand",
            isDisabled && "cursor-not-allowed opacity-50",
          ),
        noOptionsMessage: () => "px-3 py-1.5 text-neutral-500",
      }}
    />
  );
}
