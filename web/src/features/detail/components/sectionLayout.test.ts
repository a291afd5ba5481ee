import { describe, expect, it } from "vitest";
import { SECTION_CARDS, shownColumns, swapCards, type SectionCardId } from "./sectionLayout";

const ids = (cards: readonly { id: SectionCardId; column: string }[]) =>
  cards.map((card) => `${card.id}:${card.column}`);

describe("swapCards", () => {
  it.each<{ source: SectionCardId | null; target: SectionCardId | null; expected: string[] }>([
    {
      source: "video",
      target: "action-items",
      expected: [
        "video:left",
        "action-items:right",
        "transcript:left",
        "summary:right",
        "chapterization:left",
        "conclusions:right",
      ],
    },
    {
      source: "conclusions",
      target: "transcript",
      expected: [
        "action-items:left",
        "video:right",
        "conclusions:left",
        "summary:right",
        "chapterization:left",
        "transcript:right",
      ],
    },
    { source: "video", target: "video", expected: ids(SECTION_CARDS) },
    { source: null, target: "video", expected: ids(SECTION_CARDS) },
    { source: "video", target: null, expected: ids(SECTION_CARDS) },
  ])("$source onto $target", ({ source, target, expected }) => {
    expect(ids(swapCards(SECTION_CARDS, source, target))).toEqual(expected);
  });

  it("leaves the list alone for a card it does not hold", () => {
    const short = SECTION_CARDS.slice(0, 2);
    expect(swapCards(short, "video", "conclusions")).toBe(short);
  });
});

describe("shownColumns", () => {
  it.each([
    {
      hidden: [] as const,
      left: ["action-items", "transcript", "chapterization"],
      right: ["video", "summary", "conclusions"],
    },
    {
      hidden: ["summarySection", "segments"] as const,
      left: ["action-items", "transcript"],
      right: ["video", "conclusions"],
    },
    {
      hidden: [
        "actionItems",
        "video",
        "transcript",
        "summarySection",
        "segments",
        "conclusions",
      ] as const,
      left: [],
      right: [],
    },
  ])("hiding $hidden", ({ hidden, left, right }) => {
    expect(shownColumns(SECTION_CARDS, hidden)).toEqual({ left, right });
  });
});
