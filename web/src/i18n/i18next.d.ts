// The catalogue's keys become the only keys `t` accepts, so a misspelt key does not compile.
import "i18next";
import type { Catalogue } from "./locales/en";

declare module "i18next" {
  interface CustomTypeOptions {
    defaultNS: "translation";
    resources: { translation: Catalogue };
    keySeparator: false;
    nsSeparator: false;
    returnNull: false;
  }
}
