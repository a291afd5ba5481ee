import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { describe, expect, it } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import { uploadPlaceholderItem } from "../upload";
import { RecordingListRow } from "./RecordingListRow";

function renderRow(item: Parameters<typeof RecordingListRow>[0]["item"]) {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <ToastProvider>
        <MemoryRouter>
          <RecordingListRow
            item={item}
            onChangeFolder={() => {}}
            onRemoveMembership={async () => {}}
          />
        </MemoryRouter>
      </ToastProvider>
    </QueryClientProvider>,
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
