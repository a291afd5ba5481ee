import { Component, type ErrorInfo, type ReactNode } from "react";

interface State {
  error: Error | null;
  componentStack: string;
}

/** Replaces the routes with the error panel after a render error; stays until reload. */
export class RootErrorBoundary extends Component<{ children: ReactNode }, State> {
  override state: State = { error: null, componentStack: "" };

  static getDerivedStateFromError(error: Error): Partial<State> {
    console.error("🔴 RootErrorBoundary.getDerivedStateFromError:", error);
    return { error };
  }

  override componentDidCatch(error: Error, info: ErrorInfo): void {
    console.error("🔴 RootErrorBoundary.componentDidCatch:");
    console.error("Error:", error);
    console.error("Error Info:", info);
    console.error("Component Stack:", info.componentStack);
    this.setState({ componentStack: info.componentStack ?? "" });
  }

  override render() {
    const { error, componentStack } = this.state;
    if (!error) return this.props.children;
    const stack = error.stack ?? "";
    const section = (title: string, text: string) =>
      text ? (
        <section className="mt-4">
          <h3 className="mb-1 font-semibold text-neutral-300">{title}</h3>
          <pre className="max-h-[200px] overflow-auto rounded bg-black/40 p-3 whitespace-pre-wrap">
            {text}
          </pre>
        </section>
      ) : null;
    return (
      <div role="alert" className="min-h-screen bg-[#1a1a1a] p-6 font-mono text-sm text-white">
        <h2 className="text-xl font-bold text-red-500">⚠️ Application Error</h2>
        <p className="mt-2">An error occurred in the interface's component tree.</p>
        {section("Error Message:", error.message || "Unknown error")}
        {section("Stack Trace:", stack)}
        {section("Component Stack:", componentStack)}
        <p className="mt-6 text-neutral-400">
          💡 Tip: Open DevTools (F12) and check the Console tab for more details.
        </p>
      </div>
    );
  }
}
