import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState, type ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { Chip } from "./chip";
import { ConfirmDialog } from "./ConfirmDialog";
import { Drawer } from "./drawer";
import {
  Menu,
  MenuContent,
  MenuItem,
  MenuLabel,
  MenuRadioGroup,
  MenuRadioItem,
  MenuTrigger,
} from "./menu";
import { Modal, ModalClose, ModalTitle } from "./modal";
import { Pagination, type PaginationProps } from "./pagination";
import { Popover, PopoverContent, PopoverTrigger } from "./popover";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "./tabs";

// The side sheet slides out before it leaves the page; jsdom runs the animation in real frames.
const GONE = { timeout: 60_000 };

/** A trigger that opens a dialog-like overlay held in state, as a screen would. */
function Opened({ overlay }: { overlay: (open: boolean, close: () => void) => ReactNode }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      {overlay(open, () => setOpen(false))}
    </>
  );
}

const overlays: [string, "dialog" | "menu", () => ReactNode][] = [
  [
    "Modal",
    "dialog",
    () => (
      <Opened
        overlay={(open, close) => (
          <Modal open={open} onClose={close} noDescription>
            <ModalTitle>Rename folder</ModalTitle>
            <button type="button">Inside</button>
          </Modal>
        )}
      />
    ),
  ],
  [
    "ConfirmDialog",
    "dialog",
    () => (
      <Opened
        overlay={(open, close) => (
          <ConfirmDialog open={open} title="Delete folder?" onConfirm={() => {}} onCancel={close} />
        )}
      />
    ),
  ],
  [
    "Drawer",
    "dialog",
    () => (
      <Opened
        overlay={(open, close) => (
          <Drawer open={open} onClose={close} noDescription>
            <ModalTitle>Connector</ModalTitle>
            <button type="button">Inside</button>
          </Drawer>
        )}
      />
    ),
  ],
  [
    "Popover",
    "dialog",
    () => (
      <Popover>
        <PopoverTrigger>Open</PopoverTrigger>
        <PopoverContent aria-label="More tags">
          <button type="button">Inside</button>
        </PopoverContent>
      </Popover>
    ),
  ],
  [
    "Menu",
    "menu",
    () => (
      <Menu>
        <MenuTrigger>Open</MenuTrigger>
        <MenuContent>
          <MenuItem>Rename</MenuItem>
        </MenuContent>
      </Menu>
    ),
  ],
];

describe("an overlay closes on Escape and gives focus back to its trigger", () => {
  it.each(overlays)("%s", async (_name, role, overlay) => {
    const user = userEvent.setup();
    render(<>{overlay()}</>);
    const trigger = screen.getByRole("button", { name: "Open" });
    await user.click(trigger);
    const layer = await screen.findByRole(role);
    // Focus moves into the overlay, so the keyboard works there at once.
    await waitFor(() => expect(layer).toContainElement(document.activeElement as HTMLElement));
    await user.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByRole(role)).toBeNull(), GONE);
    await waitFor(() => expect(trigger).toHaveFocus());
  });
});

describe("dialogs", () => {
  it("the confirmation answers with its buttons and keeps its default texts", async () => {
    const user = userEvent.setup();
    const onConfirm = vi.fn();
    const onCancel = vi.fn();
    const { rerender } = render(
      <ConfirmDialog
        open
        title="Stop the recording?"
        description="The take so far is kept."
        onConfirm={onConfirm}
        onCancel={onCancel}
      />,
    );
    const dialog = screen.getByRole("dialog", { name: "Stop the recording?" });
    expect(dialog).toHaveAccessibleDescription("The take so far is kept.");
    await user.click(within(dialog).getByRole("button", { name: "Yes" }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    await user.click(within(dialog).getByRole("button", { name: "No" }));
    expect(onCancel).toHaveBeenCalledTimes(1);

    rerender(
      <ConfirmDialog
        open
        title="Stop the recording?"
        onConfirm={onConfirm}
        onCancel={onCancel}
        isLoading
      />,
    );
    // Busy: neither answer can be given twice.
    for (const name of ["Yes", "No"]) expect(screen.getByRole("button", { name })).toBeDisabled();
    expect(screen.getByRole("dialog")).not.toHaveAttribute("aria-describedby");
  });

  it("a menu opened inside a dialog closes first on Escape, then the dialog", async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(
      <Modal open onClose={onClose} noDescription>
        <ModalTitle>Folder</ModalTitle>
        <Menu>
          <MenuTrigger>Actions</MenuTrigger>
          <MenuContent>
            <MenuItem>Rename</MenuItem>
          </MenuContent>
        </Menu>
      </Modal>,
    );
    await user.click(screen.getByRole("button", { name: "Actions" }));
    expect(screen.getByRole("menu")).toBeInTheDocument();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("menu")).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    await user.keyboard("{Escape}");
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("the side sheet's close button and backdrop close it", async () => {
    const user = userEvent.setup();
    render(
      <Opened
        overlay={(open, close) => (
          <Drawer open={open} onClose={close} noDescription>
            <ModalTitle>Menu</ModalTitle>
            <ModalClose aria-label="Close menu">×</ModalClose>
          </Drawer>
        )}
      />,
    );
    await user.click(screen.getByRole("button", { name: "Open" }));
    await user.click(await screen.findByRole("button", { name: "Close menu" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull(), GONE);

    await user.click(screen.getByRole("button", { name: "Open" }));
    await screen.findByRole("dialog", { name: "Menu" });
    const backdrop = document.querySelector<HTMLElement>("[data-state=open]:not([role])");
    expect(backdrop).not.toBeNull();
    await user.click(backdrop!);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull(), GONE);
  });
});

describe("menu", () => {
  function Actions({ onPick }: { onPick: (name: string) => void }) {
    return (
      <Menu>
        <MenuTrigger>Open actions for Design</MenuTrigger>
        <MenuContent>
          <MenuLabel>Design</MenuLabel>
          {["Rename", "Change Folder", "Delete"].map((name) => (
            <MenuItem key={name} onSelect={() => onPick(name)}>
              {name}
            </MenuItem>
          ))}
        </MenuContent>
      </Menu>
    );
  }

  it.each(["{Enter}", " "])(
    "the arrows move over the items, not the heading, and %j picks",
    async (key) => {
      const user = userEvent.setup();
      const onPick = vi.fn();
      render(<Actions onPick={onPick} />);
      const trigger = screen.getByRole("button", { name: "Open actions for Design" });
      await user.tab();
      expect(trigger).toHaveFocus();
      await user.keyboard(key);
      await waitFor(() => expect(screen.getByRole("menuitem", { name: "Rename" })).toHaveFocus());
      await user.keyboard("{ArrowDown}");
      expect(screen.getByRole("menuitem", { name: "Change Folder" })).toHaveFocus();
      await user.keyboard("{ArrowDown}{ArrowDown}");
      // The list does not wrap round to the top.
      expect(screen.getByRole("menuitem", { name: "Delete" })).toHaveFocus();
      await user.keyboard("{ArrowUp}");
      await user.keyboard(key);
      expect(onPick).toHaveBeenCalledExactlyOnceWith("Change Folder");
      expect(screen.queryByRole("menu")).toBeNull();
      await waitFor(() => expect(trigger).toHaveFocus());
    },
  );

  it("a press outside closes it without picking", async () => {
    const user = userEvent.setup();
    const onPick = vi.fn();
    render(
      <>
        <Actions onPick={onPick} />
        <button type="button">Elsewhere</button>
      </>,
    );
    await user.click(screen.getByRole("button", { name: "Open actions for Design" }));
    expect(screen.getByRole("menu")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Elsewhere" }));
    expect(screen.queryByRole("menu")).toBeNull();
    expect(onPick).not.toHaveBeenCalled();
  });

  it("a choice menu marks the current value and reports the picked one", async () => {
    const user = userEvent.setup();
    function Sort() {
      const [sort, setSort] = useState("newest");
      return (
        <Menu>
          <MenuTrigger>Sort By: {sort}</MenuTrigger>
          <MenuContent>
            <MenuRadioGroup value={sort} onValueChange={setSort}>
              {["newest", "oldest", "name"].map((value) => (
                <MenuRadioItem key={value} value={value}>
                  {value}
                </MenuRadioItem>
              ))}
            </MenuRadioGroup>
          </MenuContent>
        </Menu>
      );
    }
    render(<Sort />);
    await user.click(screen.getByRole("button", { name: "Sort By: newest" }));
    const checked = () =>
      screen
        .getAllByRole("menuitemradio")
        .filter((item) => item.getAttribute("aria-checked") === "true");
    expect(checked().map((item) => item.textContent)).toEqual(["newest"]);
    await user.keyboard("{ArrowDown}{ArrowDown}{Enter}");
    expect(screen.getByRole("button", { name: "Sort By: oldest" })).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Sort By: oldest" }));
    expect(checked().map((item) => item.textContent)).toEqual(["oldest"]);
  });
});

describe("popover", () => {
  it("a press outside both it and its trigger closes it; the trigger toggles it", async () => {
    const user = userEvent.setup();
    render(
      <>
        <Popover>
          <PopoverTrigger>+2</PopoverTrigger>
          <PopoverContent aria-label="All tags">
            <Chip label="Design" />
          </PopoverContent>
        </Popover>
        <button type="button">Elsewhere</button>
      </>,
    );
    const trigger = screen.getByRole("button", { name: "+2" });
    await user.click(trigger);
    expect(screen.getByRole("dialog", { name: "All tags" })).toHaveTextContent("Design");
    await user.click(trigger);
    expect(screen.queryByRole("dialog")).toBeNull();
    await user.click(trigger);
    await user.click(screen.getByRole("button", { name: "Elsewhere" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("tabs", () => {
  type Tab = "all" | "mine" | "shared";
  function Library({
    onChange,
    orientation,
  }: {
    onChange: (tab: Tab) => void;
    orientation: "horizontal" | "vertical";
  }) {
    const [tab, setTab] = useState<Tab>("all");
    return (
      <Tabs
        value={tab}
        orientation={orientation}
        onValueChange={(next) => {
          setTab(next);
          onChange(next);
        }}
      >
        <TabsList aria-label="Recordings">
          <TabsTrigger value="all" badge={12}>
            All
          </TabsTrigger>
          <TabsTrigger value="mine" badge={4}>
            Mine
          </TabsTrigger>
          <TabsTrigger value="shared" badge={0}>
            Shared with me
          </TabsTrigger>
        </TabsList>
        <TabsContent value="all">Every recording</TabsContent>
        <TabsContent value="mine">My recordings</TabsContent>
        <TabsContent value="shared">Shared recordings</TabsContent>
      </Tabs>
    );
  }

  it.each([
    { orientation: "horizontal", next: "{ArrowRight}", back: "{ArrowLeft}" },
    { orientation: "vertical", next: "{ArrowDown}", back: "{ArrowUp}" },
  ] as const)(
    "$orientation: $next and $back move over the tabs, Enter or Space makes one current",
    async ({ orientation, next, back }) => {
      const user = userEvent.setup();
      const onChange = vi.fn();
      render(<Library onChange={onChange} orientation={orientation} />);
      const tab = (name: string) => screen.getByRole("tab", { name: new RegExp(`^${name}`) });
      expect(tab("All")).toHaveAttribute("aria-selected", "true");
      expect(tab("All")).toHaveTextContent("12");
      await user.tab();
      expect(tab("All")).toHaveFocus();
      await user.keyboard(next);
      expect(tab("Mine")).toHaveFocus();
      // Moving alone changes nothing: the list of the tab is not fetched on the way past.
      expect(onChange).not.toHaveBeenCalled();
      expect(screen.getByRole("tabpanel")).toHaveTextContent("Every recording");
      await user.keyboard(next);
      await user.keyboard("{Enter}");
      expect(onChange).toHaveBeenLastCalledWith("shared");
      expect(screen.getByRole("tabpanel")).toHaveTextContent("Shared recordings");
      await user.keyboard(back);
      await user.keyboard(" ");
      expect(onChange).toHaveBeenLastCalledWith("mine");
      expect(tab("Mine")).toHaveAttribute("aria-selected", "true");
      await user.keyboard("{End}");
      expect(tab("Shared with me")).toHaveFocus();
      await user.keyboard("{Home}");
      expect(tab("All")).toHaveFocus();
    },
  );

  it("a click makes a tab current", async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Library onChange={onChange} orientation="horizontal" />);
    await user.click(screen.getByRole("tab", { name: /^Mine/ }));
    expect(onChange).toHaveBeenCalledExactlyOnceWith("mine");
    expect(screen.getByRole("tabpanel")).toHaveTextContent("My recordings");
  });
});

describe("pagination", () => {
  const cases: {
    name: string;
    props: Pick<PaginationProps, "total" | "pageIndex" | "pageSize" | "hasNextPage" | "isLoading">;
    range: string;
    previous: number | "disabled";
    next: number | "disabled";
  }[] = [
    {
      name: "first page",
      props: { total: 25, pageIndex: 0, pageSize: 10 },
      range: "1-10 of 25",
      previous: "disabled",
      next: 1,
    },
    {
      name: "middle page",
      props: { total: 25, pageIndex: 1, pageSize: 10 },
      range: "11-20 of 25",
      previous: 0,
      next: 2,
    },
    {
      name: "last, partial page",
      props: { total: 25, pageIndex: 2, pageSize: 10 },
      range: "21-25 of 25",
      previous: 1,
      next: "disabled",
    },
    {
      name: "a full last page",
      props: { total: 20, pageIndex: 1, pageSize: 10 },
      range: "11-20 of 20",
      previous: 0,
      next: "disabled",
    },
    {
      name: "empty list",
      props: { total: 0, pageIndex: 0, pageSize: 10 },
      range: "0-0 of 0",
      previous: "disabled",
      next: "disabled",
    },
    {
      name: "a page beyond the last leads back",
      props: { total: 5, pageIndex: 2, pageSize: 10 },
      range: "21-21 of 5",
      previous: 1,
      next: "disabled",
    },
    {
      name: "the list says a next page exists",
      props: { total: 0, pageIndex: 3, pageSize: 10, hasNextPage: true },
      range: "0-0 of 0",
      previous: 2,
      next: 4,
    },
    {
      name: "the list says it has no next page",
      props: { total: 100, pageIndex: 0, pageSize: 10, hasNextPage: false },
      range: "1-10 of 100",
      previous: "disabled",
      next: "disabled",
    },
    {
      name: "while loading",
      props: { total: 100, pageIndex: 4, pageSize: 10, isLoading: true },
      range: "41-50 of 100",
      previous: "disabled",
      next: "disabled",
    },
  ];

  it.each(cases)("$name: $range", async ({ props, range, previous, next }) => {
    const user = userEvent.setup();
    const onPageIndexChange = vi.fn();
    render(<Pagination {...props} onPageIndexChange={onPageIndexChange} />);
    expect(screen.getByText(range)).toBeInTheDocument();
    expect(screen.queryByRole("combobox")).toBeNull();
    for (const [name, expected] of [
      ["Previous page", previous],
      ["Next page", next],
    ] as const) {
      const button = screen.getByRole("button", { name });
      onPageIndexChange.mockClear();
      if (expected === "disabled") {
        expect(button).toBeDisabled();
      } else {
        await user.click(button);
        expect(onPageIndexChange).toHaveBeenCalledExactlyOnceWith(expected);
      }
    }
  });

  it("a picked page size is reported, then a return to the first page", async () => {
    const user = userEvent.setup();
    const calls: string[] = [];
    render(
      <Pagination
        total={120}
        pageIndex={3}
        pageSize={12}
        onPageIndexChange={(index) => calls.push(`page ${index}`)}
        pageSizes={{ options: [9, 15, 30], onChange: (size) => calls.push(`size ${size}`) }}
      />,
    );
    const sizes = screen.getByRole("combobox", { name: "Rows per page:" });
    // The automatic size in use is shown among the offered ones.
    expect(sizes).toHaveValue("12");
    expect(
      within(sizes)
        .getAllByRole("option")
        .map((o) => o.textContent),
    ).toEqual(["9", "12", "15", "30"]);
    await user.selectOptions(sizes, "30");
    expect(calls).toEqual(["size 30", "page 0"]);
  });

  it("without the range, only the page buttons and sizes remain", () => {
    render(
      <Pagination
        total={25}
        pageIndex={0}
        pageSize={10}
        showRange={false}
        onPageIndexChange={() => {}}
      />,
    );
    expect(screen.queryByText(/of 25/)).toBeNull();
    expect(screen.getByRole("button", { name: "Next page" })).toBeEnabled();
  });
});

describe("chip", () => {
  it("the remove button removes by click, Enter or Space, and does not reach the row around it", async () => {
    const user = userEvent.setup();
    const onRemove = vi.fn();
    const onRow = vi.fn();
    render(
      <div onClick={onRow}>
        <Chip label="DESIGN REVIEWS" onRemove={onRemove} removeLabel="Remove from Design reviews" />
        <Chip label="Ada Lov" title="Ada Lovelace" color="#ffab00" />
      </div>,
    );
    const remove = screen.getByRole("button", { name: "Remove from Design reviews" });
    await user.click(remove);
    expect(onRemove).toHaveBeenCalledTimes(1);
    remove.focus();
    await user.keyboard("{Enter}");
    await user.keyboard(" ");
    expect(onRemove).toHaveBeenCalledTimes(3);
    expect(onRow).not.toHaveBeenCalled();
    // A chip without a remove action has no button; its title holds the full text.
    expect(screen.getAllByRole("button")).toHaveLength(1);
    expect(screen.getByTitle("Ada Lovelace")).toHaveTextContent("Ada Lov");
  });
});
