import { useState } from "react";
import { Button } from "../../../src/components/ui/button";
import {
  Menu,
  MenuContent,
  MenuItem,
  MenuLabel,
  MenuRadioGroup,
  MenuRadioItem,
  MenuTrigger,
} from "../../../src/components/ui/menu";

const sorts = ["Newest", "Oldest", "Name"] as const;

/**
 * A menu of actions under a heading, with a disabled one, and a menu of one choice out of three,
 * with a button beside them.
 */
export function MenuPage() {
  const [picked, setPicked] = useState<string[]>([]);
  const [sort, setSort] = useState<string>("Newest");
  const pick = (text: string) => setPicked((list) => [...list, text]);
  return (
    <div className="flex items-start gap-4 p-12">
      <Menu>
        <MenuTrigger asChild>
          <Button variant="outline">Actions</Button>
        </MenuTrigger>
        <MenuContent align="start">
          <MenuLabel>Recording</MenuLabel>
          {["Rename", "Duplicate", "Share", "Move", "Delete"].map((item) => (
            <MenuItem key={item} disabled={item === "Share"} onSelect={() => pick(item)}>
              {item}
            </MenuItem>
          ))}
        </MenuContent>
      </Menu>
      <Menu>
        <MenuTrigger asChild>
          <Button variant="outline">Sort</Button>
        </MenuTrigger>
        <MenuContent align="start">
          <MenuRadioGroup value={sort} onValueChange={setSort}>
            {sorts.map((value) => (
              <MenuRadioItem key={value} value={value}>
                {value}
              </MenuRadioItem>
            ))}
          </MenuRadioGroup>
        </MenuContent>
      </Menu>
      <Button onClick={() => pick("outside")}>Outside</Button>
      <output data-testid="value">{JSON.stringify({ picked, sort })}</output>
    </div>
  );
}
