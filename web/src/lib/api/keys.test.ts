import { QueryClient } from "@tanstack/react-query";
import { describe, expect, it } from "vitest";
import { queryKeys } from "./keys";

describe("query keys", () => {
  // An invalidation reaches the entries below its prefix only while the keys share it.
  it.each([
    { prefix: queryKeys.recordings(), entry: queryKeys.recordingsPage("mine", { limit: 10 }) },
    { prefix: queryKeys.recordingEntries(), entry: queryKeys.recording("k1") },
    { prefix: queryKeys.folders(), entry: queryKeys.foldersPage({ limit: 10, skip: 0, level: 0 }) },
    {
      prefix: queryKeys.integrationPickers(),
      entry: queryKeys.integrationPicker("microsoft_teams/channels", "team-1"),
    },
  ])("$prefix covers $entry", async ({ prefix, entry }) => {
    const client = new QueryClient();
    client.setQueryData(entry, 1);
    client.setQueryData(queryKeys.integrations(), 2);
    await client.invalidateQueries({ queryKey: prefix });
    expect(client.getQueryState(entry)?.isInvalidated).toBe(true);
    expect(client.getQueryState(queryKeys.integrations())?.isInvalidated).toBe(false);
  });

  it("a refetch of the connector list leaves the forms' pickers loaded", async () => {
    const client = new QueryClient();
    const picker = queryKeys.integrationPicker("slack/channels");
    client.setQueryData(picker, []);
    await client.invalidateQueries({ queryKey: queryKeys.integrations() });
    expect(client.getQueryState(picker)?.isInvalidated).toBe(false);
  });

  it("names only the keys of the table", () => {
    // @ts-expect-error a misspelt key does not compile
    expect(queryKeys.recording_s).toBeUndefined();
  });

  it("the cache takes no key written by hand that the table lacks", () => {
    const client = new QueryClient();
    // @ts-expect-error a misspelt key does not compile
    expect(client.getQueryData(["recordigs"])).toBeUndefined();
    // @ts-expect-error the session's key has two parts
    expect(client.getQueryState(["session"])).toBeUndefined();
  });
});
