// The floating card's place: centred on its first showing with a size, then dragged by its
// header, kept inside the window, and moved at most once a frame.
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type MouseEvent as ReactMouseEvent,
  type RefObject,
} from "react";
import { clampCardPosition } from "./recordingPreferences";

export interface DraggableCard {
  cardRef: RefObject<HTMLDivElement | null>;
  position: { x: number; y: number };
  dragging: boolean;
  /** For the header: a press outside its buttons starts a drag. */
  onHeaderMouseDown: (event: ReactMouseEvent) => void;
}

/** `hidden`: the card is not shown (the narrow bar is), so it has no size to centre yet. */
export function useDraggableCard(hidden: boolean): DraggableCard {
  const [position, setPosition] = useState({ x: 100, y: 100 });
  const [dragging, setDragging] = useState(false);
  const cardRef = useRef<HTMLDivElement>(null);
  const centred = useRef(false);
  const dragOffset = useRef({ x: 0, y: 0 });
  const frame = useRef<number | undefined>(undefined);

  // First showing with a size: centre the card.
  useLayoutEffect(() => {
    if (hidden || centred.current || !cardRef.current) return;
    const { offsetWidth: width, offsetHeight: height } = cardRef.current;
    if (!width && !height) return;
    centred.current = true;
    setPosition({
      x: Math.max(0, (window.innerWidth - width) / 2),
      y: Math.max(0, (window.innerHeight - height) / 2),
    });
  }, [hidden]);

  useEffect(
    () => () => {
      if (frame.current !== undefined) cancelAnimationFrame(frame.current);
    },
    [],
  );

  const onHeaderMouseDown = (event: ReactMouseEvent) => {
    if ((event.target as HTMLElement).closest("button")) return;
    const card = cardRef.current;
    if (!card) return;
    dragOffset.current = { x: event.clientX - position.x, y: event.clientY - position.y };
    document.body.style.userSelect = "none";
    setDragging(true);
  };

  const onMove = useCallback((event: MouseEvent) => {
    const card = cardRef.current;
    if (!card) return;
    const next = clampCardPosition(
      event.clientX - dragOffset.current.x,
      event.clientY - dragOffset.current.y,
      { width: card.offsetWidth, height: card.offsetHeight },
      { width: window.innerWidth, height: window.innerHeight },
    );
    if (frame.current !== undefined) return;
    frame.current = requestAnimationFrame(() => {
      frame.current = undefined;
      setPosition(next);
    });
  }, []);

  useEffect(() => {
    if (!dragging) return;
    const onUp = () => {
      setDragging(false);
      document.body.style.userSelect = "";
    };
    window.addEventListener("mousemove", onMove);
    window.addEventListener("mouseup", onUp);
    return () => {
      window.removeEventListener("mousemove", onMove);
      window.removeEventListener("mouseup", onUp);
    };
  }, [dragging, onMove]);

  return { cardRef, position, dragging, onHeaderMouseDown };
}
