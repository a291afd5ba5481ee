import { memo, type ReactElement, type ReactNode } from "react";
import { layers } from "../../components/ui/layers";
import { cn } from "../../lib/cn";
import { AppHeader } from "./AppHeader";
import { RootSidebar } from "./RootSidebar";

// The header and the rail keep their own state: a page drawing again (a list's answer, a key
// typed) leaves them as they are.
const Header = memo(AppHeader);
const Rail = memo(RootSidebar);

export interface PageLayoutProps {
  children: ReactNode;
  showRootSidebar?: boolean;
  /** Shown in place of the rail, or beside it when the rail is also shown. */
  OverrideSideBar?: ReactElement;
  rightSidebar?: ReactElement;
  footer?: ReactElement;
}

export function PageLayout({
  children,
  showRootSidebar = true,
  OverrideSideBar,
  rightSidebar,
  footer,
}: PageLayoutProps) {
  const railShown = showRootSidebar;
  return (
    <div className="flex h-screen flex-col bg-neutral-50 text-neutral-900 dark:bg-neutral-950 dark:text-neutral-100">
      <Header />
      {/* A page's own side bar stands above its content in a narrow window. */}
      <div className={cn("flex min-h-0 flex-1", OverrideSideBar && "flex-col md:flex-row")}>
        {railShown ? <Rail /> : null}
        {OverrideSideBar ?? null}
        <main className={cn("min-w-0 flex-1 overflow-auto", footer && "pb-20")}>{children}</main>
        {rightSidebar ? (
          <aside className="w-80 shrink-0 overflow-auto border-l border-neutral-200 dark:border-neutral-800">
            {rightSidebar}
          </aside>
        ) : null}
      </div>
      {footer ? (
        <div
          className={cn(
            "fixed right-0 bottom-0",
            railShown && !OverrideSideBar ? "left-16" : "left-0",
          )}
          style={{ zIndex: layers.chrome }}
        >
          {footer}
        </div>
      ) : null}
    </div>
  );
}
