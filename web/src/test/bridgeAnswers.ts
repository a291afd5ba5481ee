// The typed answers of a fake desktop core, shared by the Vitest fake bridge and the browser
// suite's: a table names only the core's commands and the platform services the page calls,
// and each answer has the type the page reads. A misspelt name or a wrong answer fails to compile.
import type { Commands } from "../lib/native/commands";
import type { Events } from "../lib/native/events";
import type { Services } from "../lib/native/services";

type Calls = Commands & Services;
export type CallName = keyof Calls;

/** One call's answer, or a promise of it; a throw or a rejection is the core's refusal. */
export type FakeAnswer<K extends CallName> = (
  args: Calls[K]["args"],
) => Calls[K]["result"] | Promise<Calls[K]["result"]>;

export type FakeAnswers = { [K in CallName]?: FakeAnswer<K> };

/** Delivers one of the core's events with the payload the page reads. */
export type FakeEmit = <E extends keyof Events>(event: E, payload: Events[E]) => void;

/**
 * Answers one call from a table; the lookup is by a name the page sent, which the table's type
 * cannot know, so an unlisted name takes `otherwise`.
 */
export function answerFrom(
  answers: FakeAnswers,
  cmd: string,
  args: unknown,
  otherwise: (cmd: string, args: unknown) => unknown,
): unknown {
  const answer = (answers as Record<string, ((args: unknown) => unknown) | undefined>)[cmd];
  return answer ? answer(args) : otherwise(cmd, args);
}
