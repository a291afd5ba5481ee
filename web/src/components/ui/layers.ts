/**
 * The one stacking order of the window, lowest first. Every z-index of the interface comes from
 * here (as `style={{ zIndex: layers.dialog }}`), so that a new overlay finds its place by name:
 * a dialog covers the meeting card, a menu opened in a dialog covers the dialog, a toast covers
 * them all, and the fatal-error overlay covers even the toasts.
 */
export const layers = {
  /** The floating meeting card at rest. */
  card: 10,
  /** Page chrome fixed over the content: the footer bar of a page. */
  chrome: 30,
  /** The dimmed backdrop behind a side sheet. */
  drawerBackdrop: 40,
  /** A side sheet. */
  drawer: 50,
  /** The meeting card while dragged, and its collapsed bar: over the page and its side sheet. */
  cardRaised: 1000,
  /** A centred dialog and its backdrop. */
  dialog: 1100,
  /** Menus and popovers, also when opened from inside a dialog. */
  popover: 1150,
  tooltip: 1200,
  /** The update banner: over the page's every overlay, under the toasts of the same corner. */
  banner: 9998,
  toast: 9999,
  /** The last-resort error display: the highest value the engines accept. */
  fatal: 2147483647,
} as const;

export type Layer = keyof typeof layers;
