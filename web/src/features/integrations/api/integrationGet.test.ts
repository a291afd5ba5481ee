import { describe, expect, it } from "vitest";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { integrationGet } from "./integrationGet";

const fetchMock = stubFetchPerTest();

describe("integration adapters", () => {
  it.each([
    {
      path: "/slack/channels?x=1",
      body: { data: { channels: [1], slackChannelId: "C1" } },
      adapted: { success: true, data: [1], slackChannelId: "C1" },
    },
    {
      path: "attio/deals",
      body: { data: { deals: [], dealsObjectMissing: "yes" } },
      adapted: { success: true, data: [], dealsObjectMissing: false },
    },
    { path: "zendesk/tickets", body: "not json", adapted: { success: true, data: undefined } },
  ])("adapts GET $path", async ({ path, body, adapted }) => {
    fetchMock().mockResolvedValue(
      new Response(typeof body === "string" ? body : JSON.stringify(body), { status: 200 }),
    );
    const response = await integrationGet(path);
    expect(await response.json()).toEqual(adapted);
    expect(await response.text()).toBe(JSON.stringify(adapted));
    expect(fetchMock().mock.calls[0]?.[0]).toBe(
      `${config().AUTH_API_BASE_URL}/integrations/${path.replace(/^\//, "")}`,
    );
  });

  it("passes unknown paths and failed answers unchanged", async () => {
    const plain = new Response('{"data":{"x":1}}', { status: 200 });
    fetchMock().mockResolvedValueOnce(plain);
    expect(await integrationGet("notion/pages")).toBe(plain);
    const failed = new Response("", { status: 403 });
    fetchMock().mockResolvedValueOnce(failed);
    expect(await integrationGet("slack/channels")).toBe(failed);
  });
});
