import { useState } from "react";
import { Button } from "../../../src/components/ui/button";
import { Menu, MenuContent, MenuItem, MenuTrigger } from "../../../src/components/ui/menu";
import { Modal, ModalTitle } from "../../../src/components/ui/modal";
import { ToastProvider, useToast } from "../../../src/components/ui/toast";

function Dialog() {
  const [open, setOpen] = useState(false);
  const [closed, setClosed] = useState(0);
  const [picked, setPicked] = useState<string[]>([]);
  const { addToast } = useToast();
  return (
    <>
      <Button onClick={() => setOpen(true)}>Open folder</Button>
      <output data-testid="value">{JSON.stringify({ closed, picked })}</output>
      <Modal
        open={open}
        onClose={() => {
          setOpen(false);
          setClosed((n) => n + 1);
        }}
        noDescription
      >
        <ModalTitle>Folder</ModalTitle>
        <div className="mt-4 flex justify-end gap-2">
          <Button
            variant="outline"
            onClick={() => addToast({ title: "Folder saved", type: "success", duration: 600_000 })}
          >
            Save
          </Button>
          {/* Opens over the dialog's edge, so the list lies partly over the dimmed page. */}
          <Menu>
            <MenuTrigger asChild>
              <Button variant="outline">Folder actions</Button>
            </MenuTrigger>
            <MenuContent align="start">
              {["Rename", "Archive", "Delete"].map((item) => (
                <MenuItem key={item} onSelect={() => setPicked((list) => [...list, item])}>
                  {item}
                </MenuItem>
              ))}
            </MenuContent>
          </Menu>
        </div>
      </Modal>
    </>
  );
}

/** A dialog over the page holding a menu, and a toast shown from inside it. */
export function LayersPage() {
  return (
    <ToastProvider>
      <Dialog />
    </ToastProvider>
  );
}
