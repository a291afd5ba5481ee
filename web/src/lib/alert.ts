import { showMessageDialog } from "./native";

const ALERT_TITLE = "Quorvel AI";

/** The desktop's message dialog, or the web view's alert box when the dialog cannot be shown. */
export async function showAlert(message: string): Promise<void> {
  try {
    await showMessageDialog(message, { title: ALERT_TITLE, kind: "info" });
  } catch (error) {
    console.error("Error showing custom alert:", error);
    window.alert(message);
  }
}
