// Stands in for the speech streaming service until it comes; only what the saving side reads.
export const GladiaStreamingService = {
  didLastLiveSessionRequestTranslation(): boolean {
    return false;
  },
};
