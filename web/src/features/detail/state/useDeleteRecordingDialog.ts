// The delete confirmation of the detail screen: open, confirm, cancel.
import { useCallback, useState } from "react";
import { useNavigate } from "react-router";
import { paths } from "../../../lib/paths";
import { useDeleteRecording } from "../api/deleteRecording";

export function useDeleteRecordingDialog(recordingId: string | number | undefined) {
  const navigate = useNavigate();
  const { deleteRecording } = useDeleteRecording();
  const [showDeleteDialog, setShowDeleteDialog] = useState(false);
  const [isDeleting, setIsDeleting] = useState(false);

  const handleDeleteClick = useCallback(() => setShowDeleteDialog(true), []);
  const handleDeleteCancel = useCallback(() => setShowDeleteDialog(false), []);
  const handleDeleteConfirm = useCallback(async () => {
    if (recordingId === undefined) return;
    setIsDeleting(true);
    const deleted = await deleteRecording(recordingId);
    setIsDeleting(false);
    setShowDeleteDialog(false);
    // A failure has been told by the deletion's own toast already: one is enough.
    if (deleted) void navigate(paths.dashboard);
  }, [deleteRecording, navigate, recordingId]);

  return {
    showDeleteDialog,
    isDeleting,
    handleDeleteClick,
    handleDeleteConfirm,
    handleDeleteCancel,
  };
}
