// Sends the meeting summary through a connected mail connector. Kept mounted beside the action
// bar, so the recipients typed earlier survive a closing; subject and message start afresh.
import { useEffect, useEffectEvent, useMemo, useState } from "react";
import { useForm, useWatch } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { Field } from "../../components/ui/field";
import { Form } from "../../components/ui/form";
import { Input, Textarea } from "../../components/ui/input";
import { Modal, ModalClose, ModalTitle } from "../../components/ui/modal";
import { useToastActions } from "../../components/ui/toast";
import { errorText } from "../../lib/errorText";
import type { Recording } from "../library";
import { sendSummaryEmail } from "./api/sendSummaryEmail";
import {
  buildSummaryEmailBody,
  parseRecipients,
  plainTextToEmailHtml,
  recipientsValid,
  summaryEmailSubject,
} from "./email";
import type { EmailConnector, EmailConnectorType } from "./useEmailConnectors";

interface ComposeValues {
  to: string;
  cc: string;
  subject: string;
  message: string;
}

export interface EmailComposeDialogProps {
  isOpen: boolean;
  onClose: () => void;
  connectors: readonly EmailConnector[];
  recordingData: Recording;
}

export function EmailComposeDialog({
  isOpen,
  onClose,
  connectors,
  recordingData,
}: EmailComposeDialogProps) {
  const { t } = useTranslation();
  const toast = useToastActions();
  const form = useForm<ComposeValues>({
    defaultValues: { to: "", cc: "", subject: "", message: "" },
  });
  const [sending, setSending] = useState(false);
  const usable = useMemo(() => connectors.filter((c) => !c.needsReauth), [connectors]);
  const [chosenType, setChosenType] = useState<EmailConnectorType | null>(null);
  const selectedType = chosenType ?? usable[0]?.type ?? "gmail";
  const [wasOpen, setWasOpen] = useState(isOpen);
  if (wasOpen !== isOpen) {
    setWasOpen(isOpen);
    if (isOpen) setChosenType(null);
  }

  // Each opening starts from the recording as it is now; the recipients stay as typed.
  const startAfresh = useEffectEvent(() => {
    form.setValue("subject", summaryEmailSubject(recordingData));
    form.setValue("message", buildSummaryEmailBody(recordingData));
  });
  useEffect(() => {
    if (isOpen) startAfresh();
  }, [isOpen]);

  const [to, cc, subject, message] = useWatch({
    control: form.control,
    name: ["to", "cc", "subject", "message"],
  });
  const valid = recipientsValid(parseRecipients(to), parseRecipients(cc));
  const selected = usable.find((c) => c.type === selectedType);
  // Sending through a connector that needs reconnecting can only fail: ask for that instead.
  const mustReconnect = usable.length === 0;
  const canSend =
    !sending && !mustReconnect && valid && subject.trim() !== "" && message.trim() !== "";

  const send = async (values: ComposeValues) => {
    const toList = parseRecipients(values.to);
    const ccList = parseRecipients(values.cc);
    if (!recipientsValid(toList, ccList)) {
      toast.error(t("sharing_email_invalid_recipients"));
      return;
    }
    if (values.subject.trim() === "") {
      toast.error(t("sharing_email_subject_required"));
      return;
    }
    if (values.message.trim() === "") {
      toast.error(t("sharing_email_message_required"));
      return;
    }
    if (mustReconnect) return;
    const html = plainTextToEmailHtml(values.message);
    setSending(true);
    try {
      await sendSummaryEmail(
        selectedType,
        { to: toList, cc: ccList, subject: values.subject.trim(), html },
        t("sharing_email_send_failed"),
      );
      toast.success(t("sharing_email_sent"));
      onClose();
    } catch (error) {
      toast.error(errorText(error, t("sharing_email_send_failed")));
    } finally {
      setSending(false);
    }
  };

  return (
    <Modal
      open={isOpen}
      onClose={() => {
        if (!sending) onClose();
      }}
      noDescription
      className="max-w-xl"
    >
      <div className="flex items-start justify-between gap-4">
        <ModalTitle>{t("sharing_email_title")}</ModalTitle>
        <ModalClose asChild>
          <Button variant="ghost" size="sm" disabled={sending} aria-label={t("common_close")}>
            ×
          </Button>
        </ModalClose>
      </div>
      {usable.length >= 2 && (
        <div className="mt-4 flex flex-wrap items-center gap-2 text-sm">
          <span>{t("sharing_email_send_via")}</span>
          {usable.map((connector) => (
            <Button
              key={connector.type}
              size="sm"
              variant={connector.type === selectedType ? "default" : "outline"}
              aria-pressed={connector.type === selectedType}
              onClick={() => setChosenType(connector.type)}
            >
              {connector.name}
            </Button>
          ))}
        </div>
      )}
      {selected?.email && (
        <p className="mt-3 text-sm">
          <span className="font-medium">{t("sharing_email_from")}</span>{" "}
          {`${selected.email} (${selected.name})`}
        </p>
      )}
      {mustReconnect && (
        <p role="alert" className="mt-3 text-sm text-red-600 dark:text-red-400">
          {t("sharing_email_reconnect")}
        </p>
      )}
      <Form form={form} onSubmit={send} className="mt-4 space-y-3">
        <Field label={t("sharing_email_to")}>
          <Input placeholder="alice@example.com, bob@example.com" {...form.register("to")} />
        </Field>
        <Field label={t("sharing_email_cc")}>
          <Input placeholder="carol@example.com" {...form.register("cc")} />
        </Field>
        <Field label={t("sharing_email_subject")}>
          <Input {...form.register("subject")} />
        </Field>
        <Field label={t("sharing_email_message")} hint={t("sharing_email_message_hint")}>
          <Textarea rows={14} {...form.register("message")} />
        </Field>
        <div className="flex justify-end gap-2 pt-2">
          <Button variant="outline" disabled={sending} onClick={onClose}>
            {t("common_cancel")}
          </Button>
          <Button type="submit" variant="primary" disabled={!canSend}>
            {sending ? t("sharing_email_sending") : t("sharing_email_send")}
          </Button>
        </div>
      </Form>
    </Modal>
  );
}
