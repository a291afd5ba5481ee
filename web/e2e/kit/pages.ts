// The kit's test pages by the name in their path ("/modal"): one entry per component page.
import type { ComponentType } from "react";
import { ButtonPage } from "./pages/button";
import { CheckboxPage } from "./pages/checkbox";
import { ChipPage } from "./pages/chip";
import { ConfirmDialogPage } from "./pages/confirmDialog";
import { DrawerPage } from "./pages/drawer";
import { FieldPage } from "./pages/field";
import { LayersPage } from "./pages/layers";
import { MenuPage } from "./pages/menu";
import { ModalPage } from "./pages/modal";
import { PaginationPage } from "./pages/pagination";
import { PasswordFieldPage } from "./pages/passwordField";
import { PopoverPage } from "./pages/popover";
import { ProgressBarPage } from "./pages/progressBar";
import { RadioGroupPage } from "./pages/radioGroup";
import { SearchableSelectPage } from "./pages/searchableSelect";
import { SelectPage } from "./pages/select";
import { SharingPage } from "./pages/sharing";
import { SwitchPage } from "./pages/switch";
import { TabsPage } from "./pages/tabs";
import { TooltipPage } from "./pages/tooltip";

export const kitPages = {
  button: ButtonPage,
  checkbox: CheckboxPage,
  chip: ChipPage,
  "confirm-dialog": ConfirmDialogPage,
  drawer: DrawerPage,
  field: FieldPage,
  layers: LayersPage,
  menu: MenuPage,
  modal: ModalPage,
  pagination: PaginationPage,
  "password-field": PasswordFieldPage,
  popover: PopoverPage,
  "progress-bar": ProgressBarPage,
  "radio-group": RadioGroupPage,
  "searchable-select": SearchableSelectPage,
  select: SelectPage,
  sharing: SharingPage,
  switch: SwitchPage,
  tabs: TabsPage,
  tooltip: TooltipPage,
} satisfies Record<string, ComponentType>;

export type KitPageName = keyof typeof kitPages;
