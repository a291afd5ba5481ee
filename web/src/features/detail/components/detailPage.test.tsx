import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { configure, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it } from "vitest";
import { ToastProvider } from "../../../components/ui/toast";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { EditModeProvider } from "../state/EditModeProvider";
import { useEditMode } from "../state/editModeContext";
import { DELETED_SECTION_IDS, type Recording } from "../types";
import { ParticipantsEditor } from "./ParticipantsEditor";
import { SectionLayout, type CardRenderer } from "./SectionLayout";

stubFetchPerTest();
// A loaded machine may take its time; nothing here is a measure of speed.
configure({ asyncUtilTimeout: 60_000 });

const recording: Recording = {
  id: "r-layout",
  key: "k-layout",
  name: "Weekly",
  participants: ["Ann", "Ben"],
  file: [],
};

function renderWithState(children: ReactNode) {
  const client = new QueryClient({ defaultOptions: { mutations: { retry: false } } });
  return render(
    <QueryClientProvider client={client}>
      <ToastProvider>
        <EditModeProvider recordingData={recording}>{children}</EditModeProvider>
      </ToastProvider>
    </QueryClientProvider>,
  );
}

describe("the participants editor", () => {
  it("judges every field on each change, so an error goes with the duplicate", () => {
    renderWithState(<ParticipantsEditor recording={recording} />);
    fireEvent.click(screen.getByRole("button", { name: "Edit participants" }));
    const fields = () => screen.getAllByRole("textbox", { name: "Participant name" });
    const save = () => screen.getByRole("button", { name: "Save" });

    fireEvent.change(fields()[1] as HTMLElement, { target: { value: "  ann " } });
    expect(screen.getAllByText("Duplicate participant name")).toHaveLength(2);
    expect(save()).toBeDisabled();

    // The first field of the pair changes: neither field keeps an error.
    fireEvent.change(fields()[0] as HTMLElement, { target: { value: "Anna" } });
    expect(screen.queryByText("Duplicate participant name")).toBeNull();
    expect(save()).toBeEnabled();

    fireEvent.change(fields()[0] as HTMLElement, { target: { value: "ANN" } });
    expect(save()).toBeDisabled();
    fireEvent.click(
      screen.getAllByRole("button", { name: "Remove participant" })[0] as HTMLElement,
    );
    expect(fields()).toHaveLength(1);
    expect(screen.queryByText("Duplicate participant name")).toBeNull();
    expect(save()).toBeEnabled();
  });
});

const plainCard: CardRenderer = (card) => (
  <div
    data-testid={`card-${card.cardId}`}
    draggable={!card.dragDisabled}
    onDragStart={() => card.onDragStart(card.cardId)}
    onDragOver={(event) => card.onDragOver(event, card.cardId)}
    onDrop={() => card.onDrop()}
    onDragEnd={card.onDragEnd}
  />
);

function Layout() {
  const { sectionContent, onToggleSectionDeleted } = useEditMode();
  return (
    <>
      {DELETED_SECTION_IDS.map((id) => (
        <button key={id} type="button" onClick={() => onToggleSectionDeleted(id)}>
          hide {id}
        </button>
      ))}
      <SectionLayout
        recording={recording}
        content={sectionContent}
        isEditingGlobal={false}
        renderCard={plainCard}
      />
    </>
  );
}

const columnIds = (column: "left" | "right") =>
  within(screen.getByTestId(`column-${column}`))
    .getAllByTestId(/^card-/)
    .map((card) => card.dataset.testid?.slice(5));

describe("the card layout", () => {
  it("swaps place and column of two cards on a drop", () => {
    renderWithState(<Layout />);
    expect(columnIds("left")).toEqual(["action-items", "transcript", "chapterization"]);
    fireEvent.dragStart(screen.getByTestId("card-video"));
    fireEvent.dragOver(screen.getByTestId("card-action-items"));
    fireEvent.drop(screen.getByTestId("card-action-items"));
    expect(columnIds("left")).toEqual(["video", "transcript", "chapterization"]);
    expect(columnIds("right")).toEqual(["action-items", "summary", "conclusions"]);
  });

  it("shows the dashed box when every card is hidden", () => {
    localStorage.clear();
    renderWithState(<Layout />);
    for (const id of DELETED_SECTION_IDS) {
      fireEvent.click(screen.getByRole("button", { name: `hide ${id}` }));
    }
    expect(screen.getByTestId("sections-empty")).toHaveTextContent(
      "No summary content to display.",
    );
  });
});
