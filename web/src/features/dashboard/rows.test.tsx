import { QueryClient, QueryClientProvider, useQuery } from "@tanstack/react-query";
import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { MemoryRouter } from "react-router";
import { describe, expect, it } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import { queryKeys } from "../../lib/api/keys";
import { stubFetchPerTest } from "../../test/fetchStub";
import { changeLanguageForTest, sharedT as t } from "../../test/i18nTest";
import { toRecordingListItem, type RecordingListItem } from "../library";
import { uploadPlaceholderItem } from "../upload";
import { RecordingListRow } from "./RecordingListRow";
import { RecordingStatusBanner } from "./RecordingStatusBanner";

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

describe("a failed recording's Retry", () => {
  const fetchMock = stubFetchPerTest();
  const listKey = queryKeys.recordingsPage("all", { limit: 9, skip: 0 });

  /** The banner beside a list on screen whose fetches after the first wait for `listHeld`. */
  function renderBanner(listHeld: Promise<void>) {
    const client = new QueryClient();
    let listFetches = 0;
    function List() {
      useQuery({
        queryKey: listKey,
        queryFn: async () => {
          if (listFetches++ > 0) await listHeld;
          return { items: [], total: 0 };
        },
      });
      return null;
    }
    const page = (banner: boolean) => (
      <QueryClientProvider client={client}>
        <ToastProvider>
          <MemoryRouter>
            <List />
            {banner ? (
              <RecordingStatusBanner recordId="r1" status="failed" allowRetryStatusAction />
            ) : null}
          </MemoryRouter>
        </ToastProvider>
      </QueryClientProvider>
    );
    const view = render(page(true));
    return {
      client,
      listFetches: () => listFetches,
      dropBanner: () => view.rerender(page(false)),
    };
  }
  /** A promise that settles once `open` is called. */
  function gate() {
    let open!: () => void;
    const shut = new Promise<void>((resolve) => (open = resolve));
    return { shut, open };
  }
  const retryAnswer = (hold?: Promise<void>) =>
    fetchMock().mockImplementation(async () => {
      await hold;
      return new Response("{}", { status: 200 });
    });

  it("says it started on the retry's answer, while the lists it refetches still load", async () => {
    retryAnswer();
    const list = gate();
    const page = renderBanner(list.shut);
    await waitFor(() => expect(page.listFetches()).toBe(1));
    fireEvent.click(screen.getByRole("button", { name: "Retry" }));
    expect(await screen.findByText("Retry started")).toBeInTheDocument();
    // The refetch was asked for after the answer and is still under way.
    await waitFor(() => expect(page.listFetches()).toBe(2));
    expect(page.client.getQueryState(listKey)?.fetchStatus).toBe("fetching");
    list.open();
  });

  it("says so too when the banner has gone meanwhile", async () => {
    const answer = gate();
    retryAnswer(answer.shut);
    const page = renderBanner(Promise.resolve());
    fireEvent.click(screen.getByRole("button", { name: "Retry" }));
    await waitFor(() => expect(fetchMock()).toHaveBeenCalled());
    page.dropBanner();
    answer.open();
    expect(await screen.findByText("Retry started")).toBeInTheDocument();
  });

  it("says why it failed, the banner unchanged", async () => {
    fetchMock().mockResolvedValue(new Response('{"message":"Busy"}', { status: 409 }));
    renderBanner(Promise.resolve());
    fireEvent.click(screen.getByRole("button", { name: "Retry" }));
    expect(await screen.findByText("Status check failed")).toBeInTheDocument();
    expect(screen.getByText("Busy")).toBeInTheDocument();
    expect(screen.getByTestId("recording-status-banner").getAttribute("data-status")).toBe(
      "failed",
    );
  });
});
