// The language the recording is shown in: a searchable list of the translation languages.
import { Languages } from "lucide-react";
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { SearchableSelect } from "../../../components/ui/searchableSelect";
import { Tooltip } from "../../../components/ui/tooltip";
import { languageDisplayName } from "../../captions";
import { useEditMode } from "../state/editModeContext";

export function TranslateSelect() {
  const { t } = useTranslation();
  const {
    supportedLanguages,
    translatedLanguage,
    handleChangeLanguage,
    isTranslating,
    isDeleteMode,
    translationLockedByEditing,
  } = useEditMode();
  const options = useMemo(
    () => supportedLanguages.map((code) => ({ value: code, label: languageDisplayName(code) })),
    [supportedLanguages],
  );
  const disabled = isTranslating || isDeleteMode || translationLockedByEditing;
  // Shown in the list and its search, the same word in every interface language.
  const placeholder = (
    <span className="inline-flex items-center gap-1.5">
      <Languages className="h-4 w-4" aria-hidden />
      Translate
    </span>
  );
  return (
    <Tooltip
      content={translationLockedByEditing ? t("detail_page_translate_locked_editing") : null}
      disabledTrigger
    >
      <div className="w-56" data-testid="translate-select">
        <SearchableSelect
          aria-label="Translate"
          options={options}
          value={translatedLanguage?.value ?? null}
          placeholder={placeholder}
          clearable
          disabled={disabled}
          loading={isTranslating}
          onChange={(code) =>
            handleChangeLanguage(
              code === null ? null : { value: code, label: languageDisplayName(code) },
            )
          }
        />
      </div>
    </Tooltip>
  );
}
