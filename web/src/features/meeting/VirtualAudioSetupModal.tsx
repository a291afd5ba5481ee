import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { Modal, ModalDescription, ModalTitle } from "../../components/ui/modal";

// On this desktop the system sound is the sound server's monitor source: no extra device needed.
const STEPS = [
  "virtual_audio_step_1",
  "virtual_audio_step_2",
  "virtual_audio_step_3",
  "virtual_audio_step_4",
] as const;

export function VirtualAudioSetupModal({ open, onClose }: { open: boolean; onClose: () => void }) {
  const { t } = useTranslation();
  return (
    <Modal open={open} onClose={onClose}>
      <ModalTitle>{t("virtual_audio_title")}</ModalTitle>
      <ModalDescription className="mt-2 text-inherit">{t("virtual_audio_intro")}</ModalDescription>
      <h3 className="mt-4 font-medium">{t("virtual_audio_linux_heading")}</h3>
      <ol className="mt-2 list-decimal space-y-1 pl-5 text-sm">
        {STEPS.map((step) => (
          <li key={step}>{t(step)}</li>
        ))}
      </ol>
      <p className="mt-4 text-xs text-neutral-500">{t("virtual_audio_note")}</p>
      <div className="mt-6 flex justify-end">
        <Button variant="outline" onClick={onClose}>
          {t("common_close")}
        </Button>
      </div>
    </Modal>
  );
}
