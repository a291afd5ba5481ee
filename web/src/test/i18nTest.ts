import { i18n, initI18n } from "../i18n";

/** Runs `body` with the shared instance in another language, then restores it. */
export async function changeLanguageForTest(
  code: string,
  body: () => Promise<void>,
): Promise<void> {
  initI18n();
  const previous = i18n.language;
  await i18n.changeLanguage(code);
  try {
    await body();
  } finally {
    await i18n.changeLanguage(previous);
  }
}

/** The shared instance's translation, as a page hands it to its rows. */
export const sharedT = i18n.getFixedT(null, "translation");
