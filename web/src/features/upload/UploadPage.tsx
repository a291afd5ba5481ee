// The upload screen: a file from the computer or an https link, handed to the summary service.
// The flows' own toasts tell the outcome; the screen keeps its busy state until the upload call
// returns, while the summary's watch goes on wherever the user goes.
import { FileUp, Link2, Loader2, Trash2 } from "lucide-react";
import { useRef, useState, type DragEvent, type FormEvent } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { Input } from "../../components/ui/input";
import { dispatchToast } from "../../components/ui/toast";
import { formatFileSize } from "../../lib/format";
import { cn } from "../../lib/cn";
import { runFileUpload, runLinkUpload, type UploadFlowOptions } from "./runUpload";
import { isSupportedUploadFile, minUploadBytes, supportedUploadExtensions } from "./uploadFiles";
import {
  NavigationProtectionDialog,
  useUploadNavigationProtection,
} from "./useUploadNavigationProtection";

const typesText = supportedUploadExtensions.join(", ");
const acceptText = supportedUploadExtensions.map((type) => `.${type}`).join(",");

export function UploadPage() {
  const { t } = useTranslation();
  const fileInput = useRef<HTMLInputElement>(null);
  const [dragging, setDragging] = useState(false);
  const [file, setFile] = useState<File | null>(null);
  const [link, setLink] = useState("");
  const [busy, setBusy] = useState(false);
  const [progress, setProgress] = useState<number | null>(null);
  const guard = useUploadNavigationProtection(busy);

  const take = (files: FileList | null | undefined) => {
    const first = files?.[0];
    if (!first) return;
    if (!isSupportedUploadFile(first.name)) {
      dispatchToast({
        type: "error",
        title: t("upload_toast_invalid_type_title"),
        description: t("upload_toast_invalid_type_description", { formats: typesText }),
      });
      return;
    }
    setFile(first);
  };

  // The chooser's value goes too: otherwise choosing the same file again is no change.
  const forgetFile = () => {
    setFile(null);
    if (fileInput.current) fileInput.current.value = "";
  };

  const flowOptions: UploadFlowOptions = {
    onUploadProgress: (percent) => setProgress(percent),
  };

  /** A file's upload counts its bytes from 0; a link's has none to count until it returns. */
  const run = async (start: () => Promise<unknown>, startProgress: number | null) => {
    setBusy(true);
    setProgress(startProgress);
    try {
      await start();
    } finally {
      setBusy(false);
      setProgress(null);
    }
  };

  const summarize = () => {
    if (!file) {
      dispatchToast({
        type: "error",
        title: t("upload_toast_no_file_title"),
        description: t("upload_toast_no_file_description"),
      });
      return;
    }
    if (file.size < minUploadBytes) {
      dispatchToast({
        type: "error",
        title: t("upload_toast_too_small_title"),
        description: t("upload_toast_too_small_description", {
          size: formatFileSize(file.size),
          min: formatFileSize(minUploadBytes),
        }),
      });
      return;
    }
    const chosen = file;
    forgetFile();
    dispatchToast({
      type: "info",
      title: t("upload_toast_uploading_file_title"),
      description: t("upload_toast_uploading_file_description"),
    });
    void run(() => runFileUpload(chosen, flowOptions), 0);
  };

  const sendLink = (event?: FormEvent) => {
    event?.preventDefault();
    if (busy) return;
    const trimmed = link.trim();
    if (!trimmed) {
      dispatchToast({
        type: "error",
        title: t("upload_toast_url_required_title"),
        description: t("upload_toast_url_required_description"),
      });
      return;
    }
    if (!trimmed.startsWith("https://")) {
      dispatchToast({
        type: "error",
        title: t("upload_toast_url_invalid_title"),
        description: t("upload_toast_url_invalid_description"),
      });
      return;
    }
    setLink("");
    dispatchToast({
      type: "info",
      title: t("upload_toast_uploading_link_title"),
      description: t("upload_toast_uploading_link_description"),
    });
    void run(() => runLinkUpload(trimmed), null);
  };

  const onDrop = (event: DragEvent<HTMLElement>) => {
    event.preventDefault();
    setDragging(false);
    if (!busy) take(event.dataTransfer.files);
  };

  const uploading = progress !== null && progress < 100;

  return (
    <div className="mx-auto flex w-full max-w-2xl flex-col gap-6 p-8">
      <div>
        <h1 className="text-2xl font-semibold" data-testid="page-title">
          {t("upload_page_title")}
        </h1>
        <p className="mt-1 text-sm text-neutral-600 dark:text-neutral-400">
          {t("upload_page_intro")}
        </p>
      </div>

      <button
        type="button"
        data-testid="upload-drop-zone"
        disabled={busy}
        onClick={() => fileInput.current?.click()}
        onDragOver={(event) => {
          event.preventDefault();
          setDragging(true);
        }}
        onDragLeave={() => setDragging(false)}
        onDrop={onDrop}
        className={cn(
          "flex flex-col items-center gap-2 rounded-xl border-2 border-dashed p-10 text-center transition-colors disabled:opacity-50",
          dragging ? "border-brand bg-brand/10" : "border-neutral-300 dark:border-neutral-600",
        )}
      >
        <FileUp className="h-8 w-8 text-neutral-500" aria-hidden />
        <span className="font-medium">{t("upload_drop_label")}</span>
        <span className="text-xs text-neutral-500">{typesText}</span>
      </button>
      <input
        ref={fileInput}
        type="file"
        accept={acceptText}
        className="hidden"
        data-testid="upload-file-input"
        onChange={(event) => take(event.target.files)}
      />

      {file ? (
        <div className="flex items-center gap-3 rounded-lg border border-neutral-200 p-3 dark:border-neutral-700">
          <span className="min-w-0 flex-1 truncate" data-testid="upload-file-name">
            {file.name}
          </span>
          <Button variant="primary" disabled={busy} onClick={summarize}>
            {busy ? t("upload_summarizing") : t("upload_summarize")}
          </Button>
          <Button variant="outline" disabled={busy} onClick={forgetFile}>
            <Trash2 className="h-4 w-4" aria-hidden />
            {t("upload_delete_file")}
          </Button>
        </div>
      ) : null}

      <div className="text-center text-sm text-neutral-500">{t("upload_or")}</div>

      <form className="flex flex-col gap-2" onSubmit={sendLink}>
        <label htmlFor="upload-link" className="font-medium">
          {t("upload_link_heading")}
        </label>
        <p className="text-xs text-neutral-500">{t("upload_link_hint")}</p>
        <div className="flex gap-2">
          <Input
            id="upload-link"
            type="url"
            value={link}
            placeholder={t("upload_link_placeholder")}
            onChange={(event) => setLink(event.target.value)}
          />
          <Button
            type="submit"
            variant="primary"
            size="icon"
            aria-label={t("upload_link_send")}
            disabled={busy || !link.trim()}
          >
            <Link2 className="h-4 w-4" aria-hidden />
          </Button>
        </div>
      </form>

      {busy ? (
        <div
          className="flex flex-col gap-2 rounded-lg border border-neutral-200 p-4 dark:border-neutral-700"
          data-testid="upload-busy"
        >
          <div className="flex items-center gap-2 font-medium">
            <Loader2 className="h-4 w-4 animate-spin" aria-hidden />
            <span data-testid="upload-status">
              {uploading
                ? t("upload_progress_uploading", { percent: progress })
                : t("upload_progress_processing")}
            </span>
          </div>
          <div className="h-2 overflow-hidden rounded bg-neutral-200 dark:bg-neutral-700">
            <div
              className="h-full bg-brand"
              data-testid="upload-bar"
              style={{ width: `${uploading ? progress : 100}%` }}
            />
          </div>
          <p className="text-xs text-neutral-500">{t("upload_keep_open")}</p>
        </div>
      ) : null}

      <NavigationProtectionDialog
        open={guard.asking}
        onNavigateAway={guard.proceed}
        onStay={guard.reset}
      />
    </div>
  );
}
