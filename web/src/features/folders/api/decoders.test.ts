import { describe, expect, it } from "vitest";
import { decodeFolder, decodeFolderPage } from "./folderRecord";
import { decodeTagList } from "./listTags";
import { decodeCreateFolderAnswer } from "./postFolder";
import { decodeTagAnswer } from "./postTag";
import { decodeRecordingTagsAnswer } from "./putRecordingTags";

const fullFolder = {
  id: "fld_1",
  name: "Sales calls",
  parentId: "fld_0",
  level: 1,
  folderPath: "/Team/Sales calls",
  folderPathKey: "team/sales-calls",
  createdAt: "2026-03-01T09:00:00.000Z",
  updatedAt: "2026-03-04T16:30:00.000Z",
  createdBy: 42,
};

describe("decodeFolder", () => {
  it.each([
    { name: "every member", value: fullFolder, folder: fullFolder },
    {
      name: "the least a folder is: an id",
      value: { id: "fld_1" },
      folder: { id: "fld_1", name: "", parentId: null },
    },
    {
      name: "a null parent and a textual creator",
      value: { id: "fld_1", name: "A", parentId: null, level: 0, createdBy: "u1" },
      folder: { id: "fld_1", name: "A", parentId: null, level: 0, createdBy: "u1" },
    },
    {
      name: "mistyped members fall back",
      value: {
        id: "fld_1",
        name: 7,
        parentId: 3,
        level: "0",
        folderPath: [],
        createdAt: 1,
        createdBy: {},
      },
      folder: { id: "fld_1", name: "", parentId: null },
    },
    { name: "a numeric id is no folder", value: { id: 5, name: "A" }, folder: undefined },
    { name: "no id", value: { name: "A" }, folder: undefined },
    { name: "not an object", value: "fld_1", folder: undefined },
    { name: "a list", value: [fullFolder], folder: undefined },
  ])("$name", ({ value, folder }) => {
    expect(decodeFolder(value)).toStrictEqual(folder);
  });
});

describe("decodeFolderPage", () => {
  it.each([
    {
      name: "a page with its count and paging record",
      body: { data: { list: [{ id: "a", name: "A" }], metadata: { total: 12, skip: 10 } } },
      page: {
        items: [{ id: "a", name: "A", parentId: null }],
        total: 12,
        metadata: { total: 12, skip: 10 },
      },
    },
    {
      name: "entries that are no folder are left out",
      body: { data: { list: [{ name: "x" }, null, { id: "b" }], metadata: { total: 3 } } },
      page: { items: [{ id: "b", name: "", parentId: null }], total: 3, metadata: { total: 3 } },
    },
    {
      name: "no metadata",
      body: { data: { list: [] } },
      page: { items: [], total: 0, metadata: {} },
    },
    {
      name: "a mistyped count and list",
      body: { data: { list: {}, metadata: { total: "12" } } },
      page: { items: [], total: 0, metadata: { total: "12" } },
    },
    { name: "no data", body: { success: true }, page: { items: [], total: 0, metadata: {} } },
    { name: "no body", body: undefined, page: { items: [], total: 0, metadata: {} } },
  ])("$name", ({ body, page }) => {
    expect(decodeFolderPage(body)).toStrictEqual(page);
  });
});

describe("decodeCreateFolderAnswer", () => {
  it.each([
    {
      name: "the new folder",
      body: { data: { id: "f", name: "N" } },
      answer: { data: { id: "f", name: "N", parentId: null } },
    },
    { name: "a folder without id", body: { data: { name: "N" } }, answer: {} },
    { name: "no data", body: {}, answer: {} },
  ])("$name", ({ body, answer }) => {
    expect(decodeCreateFolderAnswer(body)).toStrictEqual(answer);
  });
});

describe("tag answers", () => {
  it.each([
    {
      name: "tags with and without colour",
      body: {
        data: [
          { id: "t1", name: "Urgent", color: "red" },
          { id: "t2", name: "Idea" },
        ],
      },
      tags: [
        { id: "t1", name: "Urgent", color: "red" },
        { id: "t2", name: "Idea" },
      ],
    },
    {
      name: "mistyped members",
      body: { data: [{ id: "t1", name: 3, color: 4 }, { id: 9, name: "x" }, "t3"] },
      tags: [{ id: "t1", name: "" }],
    },
    { name: "data that is not a list", body: { data: { id: "t1" } }, tags: [] },
    { name: "no data", body: {}, tags: [] },
  ])("the list: $name", ({ body, tags }) => {
    expect(decodeTagList(body)).toStrictEqual(tags);
  });

  it.each([
    {
      name: "a tag",
      body: { data: { id: "t1", name: "A", color: "blue" } },
      tag: { id: "t1", name: "A", color: "blue" },
    },
    { name: "a tag without id", body: { data: { name: "A" } }, tag: undefined },
    { name: "no data", body: { success: true }, tag: undefined },
  ])("one tag: $name", ({ body, tag }) => {
    expect(decodeTagAnswer(body)).toStrictEqual(tag);
  });
});

describe("decodeRecordingTagsAnswer", () => {
  it.each([
    {
      name: "only the members the answer carried",
      body: { data: { id: "r1", tags: [{ id: "t1", name: "A" }] } },
      answer: { data: { id: "r1", tags: [{ id: "t1", name: "A" }] } },
    },
    {
      // Lists the decoder fills with [] when absent stay absent, so a merge keeps them.
      name: "no tags, participants or memberships invented",
      body: { data: { id: "r1", name: "Weekly" } },
      answer: { data: { id: "r1", name: "Weekly" } },
    },
    {
      name: "a mistyped member carried as its fallback",
      body: { data: { id: "r1", participants: "ann" } },
      answer: { data: { id: "r1", participants: [] } },
    },
    { name: "data that is no record", body: { data: [1] }, answer: {} },
    { name: "no data", body: { success: true }, answer: {} },
  ])("$name", ({ body, answer }) => {
    expect(decodeRecordingTagsAnswer(body)).toStrictEqual(answer);
  });
});
