import { describe, expect, it } from "vitest";
import { duplicateParticipantErrors, participantsToSave } from "./participants";

describe("duplicateParticipantErrors", () => {
  it.each([
    { names: [], errors: [] },
    { names: ["Ana", "Ben"], errors: [false, false] },
    { names: ["Ana", "  ana "], errors: [true, true] },
    { names: ["ANA", "Ben", "ana"], errors: [true, false, true] },
    { names: ["", "", " "], errors: [false, false, false] },
    { names: ["Ana", "Ana Maria"], errors: [false, false] },
    // The first field was edited away from the second's name: neither stays in error.
    { names: ["Anna", "ana"], errors: [false, false] },
    // A removal that leaves one of a pair clears both.
    { names: ["ana"], errors: [false] },
  ])("$names", ({ names, errors }) => {
    expect(duplicateParticipantErrors(names)).toEqual(errors);
  });
});

describe("participantsToSave", () => {
  it.each([
    { names: [" Ana ", "", "  ", "Ben"], saved: ["Ana", "Ben"] },
    { names: [], saved: [] },
  ])("$names", ({ names, saved }) => {
    expect(participantsToSave(names)).toEqual(saved);
  });
});
