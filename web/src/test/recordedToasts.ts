/**
 * The toast module with its actions replaced: each toast shown adds "type title / description"
 * to `into`, so a test reads the toasts in the order they came. For a `vi.mock` factory:
 * `async (original) => recordingToasts(await original<object>(), log)`.
 */
export function recordingToasts<T extends object>(original: T, into: string[]) {
  const shown =
    (type: string) =>
    (title: string, options: { description?: string } = {}) =>
      into.push(`${type} ${title} / ${options.description ?? ""}`);
  const actions = {
    success: shown("success"),
    error: shown("error"),
    info: shown("info"),
    warning: shown("warning"),
  };
  return { ...original, useToastActions: () => actions };
}
