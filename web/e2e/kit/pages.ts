// The kit's test pages by the name in their path ("/modal"): one entry per component page.
import type { ComponentType } from "react";
import { ButtonPage } from "./pages/button";
import { CheckboxPage } from "./pages/checkbox";
import { FieldPage } from "./pages/field";
import { ModalPage } from "./pages/modal";
import { PasswordFieldPage } from "./pages/passwordField";
import { RadioGroupPage } from "./pages/radioGroup";
import { SearchableSelectPage } from "./pages/searchableSelect";
import { SelectPage } from "./pages/select";
import { SwitchPage } from "./pages/switch";
import { TooltipPage } from "./pages/tooltip";

export const kitPages = {
  button: ButtonPage,
  checkbox: CheckboxPage,
  field: FieldPage,
  modal: ModalPage,
  "password-field": PasswordFieldPage,
  "radio-group": RadioGroupPage,
  "searchable-select": SearchableSelectPage,
  select: SelectPage,
  switch: SwitchPage,
  tooltip: TooltipPage,
} satisfies Record<string, ComponentType>;

export type KitPageName = keyof typeof kitPages;
