import { hasNativeBridge } from "../lib/native";
import "./app.css";

export function App() {
  const connected = hasNativeBridge();
  return (
    <main className="app">
      <h1>Quorvel AI</h1>
      <p className="bridge-status" data-testid="bridge-status" data-connected={connected}>
        {connected ? "Connected to the desktop core" : "Running without the desktop core"}
      </p>
    </main>
  );
}
