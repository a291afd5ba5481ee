// The toasts of the folder and tag mutations: a success with its two texts, a failure whose
// description is the error's message, or a change refused before any call.
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useToastActions } from "../../../components/ui/toast";
import type { TranslationKey } from "../../../i18n";
import { errorText } from "../../../lib/errorText";

export function useMutationToasts() {
  const { t } = useTranslation();
  const toast = useToastActions();
  return useMemo(
    () => ({
      success: (title: TranslationKey, description: TranslationKey) => {
        toast.success(t(title), { description: t(description) });
      },
      failure: (title: TranslationKey, error: unknown) => {
        toast.error(t(title), { description: errorText(error, t("common_unknown_error")) });
      },
      refused: (title: TranslationKey, description: TranslationKey) => {
        toast.error(t(title), { description: t(description) });
      },
    }),
    [t, toast],
  );
}
