// Every chip drawn in a palette colour, as the screens draw it: participants and assignees are
// filled with their colour, tags tinted with theirs, and the text keeps WCAG AA contrast on each
// of them in both themes.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { afterEach, describe, expect, it } from "vitest";
import { contrastRatio } from "./components/ui/chipColors";
import { ToastProvider } from "./components/ui/toast";
import { ParticipantChips } from "./features/dashboard";
import { ActionItems, EditModeProvider } from "./features/detail";
import { TagChip, tagPalette, tagTones } from "./features/folders";
import {
  FALLBACK_PARTICIPANT_HEX,
  PARTICIPANT_PALETTE,
  type ListParticipant,
} from "./features/library";
import { sharedT as t } from "./test/i18nTest";
import { sectionCardProps } from "./test/sectionCard";

afterEach(cleanup);

interface DrawnChip {
  label: string;
  fill: string | null;
  light: { background: string; text: string };
  dark: { background: string; text: string };
}

/** The chips drawn in a caller's colour, with the colours their style hands to each theme. */
function drawnChips(): DrawnChip[] {
  return [...document.querySelectorAll<HTMLElement>("[data-fill]")].map((chip) => {
    const value = (name: string) => chip.style.getPropertyValue(name);
    return {
      label: chip.textContent ?? "",
      fill: chip.getAttribute("data-fill"),
      light: { background: value("--chip-bg"), text: value("--chip-fg") },
      dark: { background: value("--chip-bg-dark"), text: value("--chip-fg-dark") },
    };
  });
}

function inScreen(node: ReactNode) {
  return (
    <QueryClientProvider client={new QueryClient()}>
      <ToastProvider>
        <MemoryRouter>{node}</MemoryRouter>
      </ToastProvider>
    </QueryClientProvider>
  );
}

const people = PARTICIPANT_PALETTE.map((entry, i) => ({ name: `Person ${i}`, hex: entry.hex }));

/** What each screen draws, and the background each of its coloured chips must have. */
const screens: { name: string; draw: () => void; fills: Record<string, string> }[] = [
  {
    name: "the dashboard's participant chips, one per palette colour, and the +N chip",
    draw: () => {
      PARTICIPANT_PALETTE.forEach((entry, i) =>
        render(<ParticipantChips participants={[{ name: `K${i}`, color: entry.key }]} />),
      );
      const seven: ListParticipant[] = Array.from({ length: 7 }, (_, i) => ({
        name: `P${i}`,
        color: PARTICIPANT_PALETTE[i]!.key,
      }));
      render(<ParticipantChips participants={seven} />);
    },
    fills: {
      ...Object.fromEntries(PARTICIPANT_PALETTE.map((e, i) => [`K${i}`, e.hex])),
      ...Object.fromEntries(PARTICIPANT_PALETTE.slice(0, 5).map((e, i) => [`P${i}`, e.hex])),
      "+2": "#E2E8F0",
    },
  },
  {
    name: "the action items' assignee pills and sort-bar chips",
    draw: () => {
      const names = people.map((p) => p.name);
      const items = [...names, "Stranger", null].map((personAssigned) => ({
        personAssigned,
        taskDescription: ["task"],
        deadline: null,
      }));
      render(
        inScreen(
          <EditModeProvider recordingData={{ id: "r1", key: "k1", participants: names, file: [] }}>
            <ActionItems
              sectionCard={sectionCardProps("actionItems")}
              data={items}
              participants={names}
              showFilters
              onFilterOpenToggle={() => {}}
            />
          </EditModeProvider>,
        ),
      );
      fireEvent.click(screen.getByRole("button", { name: /^Show more/ }));
      fireEvent.click(screen.getByRole("button", { name: "Name" }));
    },
    fills: {
      ...Object.fromEntries(people.map((p) => [p.name, p.hex])),
      Stranger: FALLBACK_PARTICIPANT_HEX,
      "Not assigned": "#94A3B8",
    },
  },
];

describe("chips in a palette colour", () => {
  it.each(screens)("$name: filled with the colour itself", ({ draw, fills }) => {
    draw();
    const chips = drawnChips();
    expect(chips.length).toBeGreaterThan(0);
    for (const chip of chips) {
      expect({ label: chip.label, fill: chip.fill, background: chip.light.background }).toEqual({
        label: chip.label,
        fill: "solid",
        background: fills[chip.label],
      });
      // A filled chip looks the same in both themes.
      expect(chip.dark).toEqual(chip.light);
    }
  });

  it("tags are tinted with their tone", () => {
    const tones = [...tagPalette.map((p) => p.name), ...Object.keys(tagTones)];
    for (const tone of tones) render(<TagChip tagName={tone} toneKey={tone} t={t} />);
    const chips = drawnChips();
    expect(chips.map((c) => [c.label, c.fill])).toEqual(tones.map((tone) => [tone, "tint"]));
    // In the light theme under the tags' own dark text.
    expect(new Set(chips.map((c) => c.light.text))).toEqual(new Set(["#141A21"]));
  });

  const everyChip = () => {
    for (const s of screens) s.draw();
    const tones = [...tagPalette.map((p) => p.name), ...Object.keys(tagTones)];
    for (const tone of tones) render(<TagChip tagName={tone} toneKey={tone} t={t} />);
    return drawnChips();
  };

  it.each(["light", "dark"] as const)(
    "every chip's text keeps a contrast of 4.5:1 or more in the %s theme",
    (theme) => {
      const chips = everyChip();
      expect(chips.length).toBeGreaterThan(0);
      const low = chips
        .map((chip) => ({
          label: chip.label,
          ...chip[theme],
          ratio: contrastRatio(chip[theme].text, chip[theme].background),
        }))
        .filter((chip) => !(chip.ratio >= 4.5));
      expect(low).toEqual([]);
    },
  );
});
