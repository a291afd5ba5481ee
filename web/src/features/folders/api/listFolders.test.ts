import { describe, expect, it } from "vitest";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { buildFolderQuery, listFolders } from "./listFolders";

const fetchMock = stubFetchPerTest();

describe("buildFolderQuery", () => {
  it.each([
    { name: "nothing", params: {}, query: "" },
    { name: "no parameters at all", params: undefined, query: "" },
    {
      name: "the picker's first page",
      params: { key: "", limit: 10, skip: 0, level: 0, sortKey: "createdAt", sortType: "DESC" },
      query: "?limit=10&skip=0&level=0&sortType=DESC",
    },
    {
      name: "every parameter, in the service's order",
      params: {
        parentId: "fld_2",
        sortType: "ASC",
        sortKey: "name",
        level: 1,
        skip: 20,
        limit: 10,
        key: "q3",
      },
      query: "?key=q3&limit=10&skip=20&level=1&sortType=ASC&parentId=fld_2",
    },
    { name: "level 0 alone", params: { level: 0 }, query: "?level=0" },
    { name: "sortKey alone is never sent", params: { sortKey: "createdAt" }, query: "" },
    {
      name: "empty texts are left out",
      params: { key: "", sortType: "", parentId: "" },
      query: "",
    },
    {
      name: "texts are encoded",
      params: { key: "sales & ops/émea", parentId: "a b" },
      query: "?key=sales+%26+ops%2F%C3%A9mea&parentId=a+b",
    },
  ])("$name", ({ params, query }) => {
    expect(buildFolderQuery(params)).toBe(query);
  });

  it("is what the folder list asks for", async () => {
    fetchMock().mockResolvedValue(new Response('{"data":{"list":[],"metadata":{"total":0}}}'));
    await listFolders({ limit: 10, skip: 0, level: 0, sortKey: "createdAt" });
    expect(fetchMock().mock.calls[0]?.[0]).toBe(
      `${config().SUMMARY_API_BASE_URL}/folders?limit=10&skip=0&level=0`,
    );
  });
});
