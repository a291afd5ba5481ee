// Small readers that turn a parsed JSON answer into typed records: each answers the value when it
// has the expected form and undefined otherwise, so a decoder states its fallbacks in one place.

export type JsonValue = null | boolean | number | string | JsonValue[] | JsonObject;
export interface JsonObject {
  [member: string]: JsonValue;
}

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

export const readText = (value: unknown): string | undefined =>
  typeof value === "string" ? value : undefined;

export const readFlag = (value: unknown): boolean | undefined =>
  typeof value === "boolean" ? value : undefined;

export const readNumber = (value: unknown): number | undefined =>
  typeof value === "number" && Number.isFinite(value) ? value : undefined;

/** One of a fixed set of texts; anything else (another text, another type) is undefined. */
export const readOneOf = <T extends string>(choices: readonly T[], value: unknown): T | undefined =>
  choices.find((choice) => choice === value);

/** An identifier the services give either as text or as a number. */
export const readId = (value: unknown): string | number | undefined =>
  readText(value) ?? readNumber(value);

/** The entries of a list that decode; undefined when the value is not a list. */
export function readList<T>(
  value: unknown,
  item: (entry: unknown) => T | undefined,
): T[] | undefined {
  if (!Array.isArray(value)) return undefined;
  const out: T[] = [];
  for (const entry of value) {
    const decoded = item(entry);
    if (decoded !== undefined) out.push(decoded);
  }
  return out;
}

/** An object carried without interpretation: whatever JSON.parse gave is JSON already. */
export const readJsonObject = (value: unknown): JsonObject | undefined =>
  isRecord(value) ? (value as JsonObject) : undefined;

/** The `data` member of the services' answer envelope. */
export const envelopeData = (body: unknown): unknown => (isRecord(body) ? body.data : undefined);

type DefinedKeys<T> = { [K in keyof T]-?: undefined extends T[K] ? never : K }[keyof T];
type MaybeKeys<T> = { [K in keyof T]-?: undefined extends T[K] ? K : never }[keyof T];
export type Compact<T> = { [K in DefinedKeys<T>]: T[K] } & {
  [K in MaybeKeys<T>]?: Exclude<T[K], undefined>;
};

/** Drops the members whose value is undefined, so optional members are absent, not undefined. */
export function compact<T extends object>(record: T): Compact<T> {
  const out: Record<string, unknown> = {};
  for (const [name, value] of Object.entries(record)) if (value !== undefined) out[name] = value;
  return out as Compact<T>;
}
