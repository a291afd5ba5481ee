// The lint rules that keep the folders apart, run on planted sources the way `eslint .` runs them.
import { ESLint } from "eslint";
import { beforeAll, describe, expect, it } from "vitest";

// Run from web/, as every suite here is.
const eslint = new ESLint({ cwd: process.cwd() });
// Loading the configuration and parsing the modules the rules walk takes seconds, and longer
// on a loaded machine: done once, with a generous wait.
const READY_MS = 60_000;

beforeAll(async () => {
  await eslint.lintText('export { useRecording } from "../recording";\n', {
    filePath: "src/features/meeting/planted.ts",
  });
}, READY_MS);

async function rulesReported(filePath: string, text: string): Promise<string[]> {
  const [result] = await eslint.lintText(text, { filePath });
  return (result?.messages ?? []).map((m) => m.ruleId ?? m.message);
}

describe("folder boundaries", () => {
  it.each([
    {
      name: "another feature's file",
      file: "src/features/meeting/planted.ts",
      text: 'export { useRecording } from "../recording/RecordingProvider";\n',
      rules: ["import-x/no-restricted-paths"],
    },
    {
      name: "another feature's index",
      file: "src/features/meeting/planted.ts",
      text: 'export { useRecording } from "../recording";\n',
      rules: [],
    },
    {
      name: "a file of the feature itself",
      file: "src/features/meeting/planted.ts",
      text: 'export { useRecordingClock } from "./useRecordingClock";\n',
      rules: [],
    },
    {
      name: "the app from a feature",
      file: "src/features/meeting/planted.ts",
      text: 'export { PageLayout } from "../../app/layout/PageLayout";\n',
      rules: ["import-x/no-restricted-paths"],
    },
    {
      name: "a feature's file from the app",
      file: "src/app/planted.ts",
      text: 'export { useRecording } from "../features/recording/RecordingProvider";\n',
      rules: [],
    },
    {
      // The summary's page state is imported, for its types only, by the status notices.
      name: "a cycle, closed by a type-only import",
      file: "src/features/summary/summarizingState.ts",
      text: 'export type { UploadPhase } from "./SummaryStatus";\n',
      rules: ["import-x/no-cycle"],
    },
    {
      name: "a query key written by hand",
      file: "src/features/meeting/planted.ts",
      text: 'export const options = { queryKey: ["recordings"] };\n',
      rules: ["no-restricted-syntax"],
    },
    {
      name: "a query key from the table",
      file: "src/features/meeting/planted.ts",
      text: 'import { queryKeys } from "../../lib/api/keys";\nexport const options = { queryKey: queryKeys.recordings() };\n',
      rules: [],
    },
    {
      name: "a cache write by hand, and one whose data is a list",
      file: "src/features/meeting/planted.ts",
      text: [
        'import type { QueryClient } from "@tanstack/react-query";',
        'import { queryKeys } from "../../lib/api/keys";',
        "export function seed(client: QueryClient) {",
        '  client.setQueryData(["integrations"], []);',
        "  client.setQueryData(queryKeys.integrations(), []);",
        "}",
      ].join("\n"),
      rules: ["no-restricted-syntax"],
    },
  ])(
    "$name: $rules",
    async ({ file, text, rules }) => {
      expect(await rulesReported(file, text)).toEqual(rules);
    },
    READY_MS,
  );
});
