// Every local-storage key the interface uses, in one place, so that ownership and the
// logout rules can be read at a glance.

export const STORAGE_KEYS = {
  theme: "appearance-theme",
  zoom: "app-zoom-level",
  locale: "qai_locale",
  userInfo: "userInfo",
  recordingSettings: "recording-settings",
  liveTranslationEnabled: "live-translation-enabled",
  liveTranslationTargetLanguage: "live-translation-target-language",
  liveCaptionsEnabled: "live-captions-enabled",
  recordingDeletedSectionsPrefix: "recording_deleted_sections:",
  notificationsSummaryReady: "notifications.summary-ready.enabled",
  notificationsRecordingFailed: "notifications.recording-failed.enabled",
  notificationsUploadComplete: "notifications.upload-complete.enabled",
  notificationsBannerLastDeferredAt: "notifications.banner.lastDeferredAt",
  analyticsFirstRunHeroDismissed: "analytics-firstRunHero-dismissed",
  errorReportingEnabled: "sentry-error-reporting-enabled",
  productAnalyticsEnabled: "posthog-analytics-enabled",
} as const;

/** Removed at logout, in this order ("accessToken", "refreshToken" and the two "liveTranslation." keys are no longer written but are still swept). */
export const SIGN_IN_KEYS = [
  STORAGE_KEYS.userInfo,
  "accessToken",
  "refreshToken",
  STORAGE_KEYS.recordingSettings,
  "liveTranslation.targetLanguage",
  "liveTranslation.enabled",
  STORAGE_KEYS.liveCaptionsEnabled,
] as const;

export function recordingDeletedSectionsKey(recordingId: string): string {
  return STORAGE_KEYS.recordingDeletedSectionsPrefix + recordingId;
}

/** Storage access that never throws: unusable storage reads as empty and ignores writes. */
export const storage = {
  get(key: string): string | null {
    try {
      return window.localStorage.getItem(key);
    } catch {
      return null;
    }
  },
  set(key: string, value: string): void {
    try {
      window.localStorage.setItem(key, value);
    } catch {
      // full or disabled storage: the preference is simply not kept
    }
  },
  remove(key: string): void {
    try {
      window.localStorage.removeItem(key);
    } catch {
      // as above
    }
  },
};
