import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { configure, fireEvent, render, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../../../components/ui/toast";
import { stubFetchPerTest } from "../../../../test/fetchStub";
import { EditModeProvider } from "../../state/EditModeProvider";
import type { Recording } from "../../types";
import { Conclusions } from "./Conclusions";
import type { SectionCardProps } from "./SectionCard";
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

const sectionCard = (cardId: string): SectionCardProps => ({
  cardId,
  collapsed: false,
  onToggleCollapsed: () => {},
  onDragStart: () => {},
  onDragOver: () => {},
  onDrop: () => {},
  onDragEnd: () => {},
  dragDisabled: false,
});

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
      <Conclusions sectionCard={sectionCard("conclusions")} data={content.conclusions} />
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
      <Conclusions sectionCard={sectionCard("conclusions")} data={content.conclusions} />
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
      <SummarySection sectionCard={sectionCard("summary")} data={content.summary} />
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
