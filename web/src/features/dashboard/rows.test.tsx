import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { MemoryRouter } from "react-router";
import { describe, expect, it } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import { changeLanguageForTest, sharedT as t } from "../../test/i18nTest";
import { toRecordingListItem, type RecordingListItem } from "../library";
import { uploadPlaceholderItem } from "../upload";
import { RecordingListRow } from "./RecordingListRow";

function renderInPage(node: ReactNode) {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <ToastProvider>
        <MemoryRouter>{node}</MemoryRouter>
      </ToastProvider>
    </QueryClientProvider>,
  );
}

function renderRow(item: RecordingListItem) {
  renderInPage(
    <RecordingListRow
      t={t}
      item={item}
      onChangeFolder={() => {}}
      onRemoveMembership={async () => {}}
    />,
  );
}

describe("an in-progress row", () => {
  it.each([
    { name: "a recording the service lists opens its page", pending: false, opens: true },
    { name: "an upload the service has not listed yet opens nothing", pending: true, opens: false },
  ])("$name", ({ pending, opens }) => {
    const placeholder = uploadPlaceholderItem("trk_1", "meeting.wav");
    const listed = { ...placeholder };
    delete listed.uploadPending;
    renderRow(pending ? placeholder : listed);
    expect(screen.getByTestId("recording-row")).toBeTruthy();
    expect(screen.queryAllByRole("button").length > 0).toBe(opens);
  });
});

describe("a row of the page", () => {
  const item = toRecordingListItem({
    id: "r1",
    key: "k-r1",
    name: "Weekly",
    participants: [],
    file: [],
    tags: [{ id: "t1", name: "Sales", color: "orange" }],
  });
  const noChange = () => {};
  const noRemoval = async () => {};
  // As the page draws its rows: memoised, with the page's translation.
  function Page({ row }: { row: RecordingListItem }) {
    const { t: pageT } = useTranslation();
    return (
      <RecordingListRow
        item={row}
        t={pageT}
        onChangeFolder={noChange}
        onRemoveMembership={noRemoval}
      />
    );
  }

  it("speaks the language chosen after it was drawn", async () => {
    renderInPage(<Page row={item} />);
    expect(screen.getByRole("button", { name: "Create tag" })).toBeTruthy();
    await changeLanguageForTest("fr", async () => {
      expect(await screen.findByRole("button", { name: "Créer une étiquette" })).toBeTruthy();
      expect(screen.getByRole("button", { name: "Actions de l'étiquette Sales" })).toBeTruthy();
    });
    expect(await screen.findByRole("button", { name: "Create tag" })).toBeTruthy();
  });
});
