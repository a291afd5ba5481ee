import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { configure, fireEvent, render, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../../../components/ui/toast";
import { installFakeBridge } from "../../../../test/fakeBridge";
import { decodeRecording } from "../../../library";
import { stubFetchPerTest } from "../../../../test/fetchStub";
import { sectionCardProps } from "../../../../test/sectionCard";
import { EditModeProvider } from "../../state/EditModeProvider";
import type { Recording } from "../../types";
import { ActionItems } from "./ActionItems";
import { ChaptersSection } from "./ChaptersSection";
import { Conclusions } from "./Conclusions";
import { SummarySection } from "./SummarySection";

const fetchMock = stubFetchPerTest();
// A loaded machine may take its time; nothing here is a measure of speed.
configure({ asyncUtilTimeout: 60_000 });

const recording: Recording = {
  id: "r1",
  key: "k1",
  name: "Weekly",
  participants: ["Ann"],
  file: [],
  description: "Plan",
  summaryData: { keyPoints: ["Scope", "Budget"], conclusions: "Go ahead" },
};

interface Sent {
  method: string;
  body: unknown;
}

/** Answers every PUT with `status` once `release` is called (at once without one). */
function servePuts(status: number, hold?: Promise<void>): Sent[] {
  const sent: Sent[] = [];
  fetchMock().mockImplementation(async (_input, init) => {
    const method = init?.method ?? "GET";
    const body = typeof init?.body === "string" ? (JSON.parse(init.body) as unknown) : undefined;
    sent.push({ method, body });
    if (method === "PUT" && hold) await hold;
    const answer = status === 200 ? { data: recording } : { message: "Server broke" };
    return new Response(JSON.stringify(answer), { status: method === "PUT" ? status : 200 });
  });
  return sent;
}

function renderCard(card: (content: ReturnType<typeof contentOf>) => ReactNode) {
  const client = new QueryClient({ defaultOptions: { mutations: { retry: false } } });
  return render(
    <QueryClientProvider client={client}>
      <ToastProvider>
        <EditModeProvider recordingData={recording}>{card(contentOf())}</EditModeProvider>
      </ToastProvider>
    </QueryClientProvider>,
  );
}

const contentOf = () => ({
  summary: { description: "Plan", keyPoints: ["Scope", "Budget"], conclusions: "Go ahead" },
  conclusions: { conclusions: "Go ahead" },
});

const puts = (sent: Sent[]) => sent.filter((request) => request.method === "PUT");

describe("a card's own save", () => {
  it("stays in editing with the unsaved text when the service answers 500", async () => {
    const sent = servePuts(500);
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    renderCard((content) => (
      <Conclusions sectionCard={sectionCardProps("conclusions")} data={content.conclusions} />
    ));
    fireEvent.click(screen.getByRole("button", { name: "Edit this section" }));
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "Stop" } });
    fireEvent.click(screen.getByRole("button", { name: "Save changes" }));

    await waitFor(() =>
      expect(logged).toHaveBeenCalledWith("Error updating conclusions:", expect.anything()),
    );
    expect(puts(sent)).toHaveLength(1);
    await waitFor(() => expect(screen.getByRole("button", { name: "Save changes" })).toBeEnabled());
    expect(screen.getByRole("textbox")).toHaveValue("Stop");
  });

  it("sends the new conclusions with the unchanged key points, once for two quick presses", async () => {
    let release = () => {};
    const sent = servePuts(200, new Promise<void>((resolve) => (release = resolve)));
    renderCard((content) => (
      <Conclusions sectionCard={sectionCardProps("conclusions")} data={content.conclusions} />
    ));
    fireEvent.click(screen.getByRole("button", { name: "Edit this section" }));
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "Stop" } });
    const save = screen.getByRole("button", { name: "Save changes" });
    fireEvent.click(save);
    fireEvent.click(save);
    release();

    await waitFor(() => expect(screen.queryByRole("textbox")).toBeNull());
    expect(puts(sent).map((request) => request.body)).toEqual([
      { summaryData: { conclusions: "Stop", keyPoints: ["Scope", "Budget"] } },
    ]);
    expect(screen.getByText("Stop")).toBeInTheDocument();
  });

  it("sends the summary's description and points with the recording's conclusions", async () => {
    const sent = servePuts(200);
    renderCard((content) => (
      <SummarySection sectionCard={sectionCardProps("summary")} data={content.summary} />
    ));
    fireEvent.click(screen.getByRole("button", { name: "Edit this section" }));
    fireEvent.change(screen.getByRole("textbox", { name: "2" }), { target: { value: "Cost" } });
    fireEvent.click(screen.getByRole("button", { name: "Save changes" }));

    await waitFor(() => expect(puts(sent)).toHaveLength(1));
    expect(puts(sent)[0]?.body).toEqual({
      description: "Plan",
      summaryData: { keyPoints: ["Scope", "Cost"], conclusions: "Go ahead" },
    });
  });
});

describe("the action items card", () => {
  const items = [
    { personAssigned: "ann", taskDescription: ["a1", "a2", "a3"], deadline: "2026-02-01" },
    { personAssigned: "Bob", taskDescription: ["b1"], deadline: null },
    { personAssigned: null, taskDescription: "lone" },
  ];
  const taskTexts = () =>
    screen.getAllByRole("listitem").map((item) => item.querySelector("span")?.textContent);

  it("shows four rows and one more on request; a person filter leaves theirs alone", () => {
    servePuts(200);
    let open = true;
    const view = () =>
      renderCard(() => (
        <ActionItems
          sectionCard={sectionCardProps("actionItems")}
          data={items as never}
          participants={["Ann", "Bob"]}
          showFilters={open}
          onFilterOpenToggle={() => (open = !open)}
        />
      ));
    view();
    expect(taskTexts()).toEqual(["a1", "a2", "a3", "b1"]);
    fireEvent.click(screen.getByRole("button", { name: "Show more (1 more)" }));
    expect(taskTexts()).toEqual(["a1", "a2", "a3", "b1", "lone"]);

    fireEvent.click(screen.getByRole("button", { name: "Name" }));
    fireEvent.click(screen.getByRole("button", { name: "Bob" }));
    expect(taskTexts()).toEqual(["b1"]);
    expect(screen.queryByRole("button", { name: /Show more/ })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Bob" }));
    expect(taskTexts()).toEqual(["a1", "a2", "a3", "b1"]);
  });

  it("an item the service sends without tasks is one row with empty text", () => {
    servePuts(200);
    const answer = { actionItemsData: [{ personAssigned: "Ann", deadline: "2026-02-01" }] };
    renderCard(() => (
      <ActionItems
        sectionCard={sectionCardProps("actionItems")}
        data={decodeRecording(answer)?.actionItemsData}
        participants={["Ann"]}
        showFilters={false}
        onFilterOpenToggle={() => {}}
      />
    ));
    expect(taskTexts()).toEqual([""]);
    expect(screen.getByRole("listitem").textContent).toContain("Ann");
  });
});

describe("the chapters card's translated block", () => {
  it("drops scripts and handlers and opens its links through the opener", async () => {
    servePuts(200);
    const bridge = installFakeBridge();
    bridge.invoke.mockResolvedValue(null);
    const html =
      '<p onclick="alert(1)">Hello <a href="https://example.test/x">there</a>' +
      '<a href="javascript:alert(2)">bad</a></p><script>alert(3)</script>';
    const { container } = renderCard(() => (
      <ChaptersSection
        sectionCard={sectionCardProps("segments")}
        data={{ chapters: [{ title: "Translated Content", content: html }] }}
      />
    ));
    expect(container.querySelector("script")).toBeNull();
    expect(container.querySelector("[onclick]")).toBeNull();
    expect(screen.getByText("bad")).not.toHaveAttribute("href");
    fireEvent.click(screen.getByRole("link", { name: "there" }));
    await waitFor(() =>
      expect(bridge.invoke).toHaveBeenCalledWith("plugin:opener|open_url", {
        url: "https://example.test/x",
      }),
    );
  });
});
