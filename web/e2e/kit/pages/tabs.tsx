import { useState } from "react";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "../../../src/components/ui/tabs";

type Tab = "summary" | "transcript" | "notes";

/** Three tabs, one with a badge, each with its panel; the page counts the changes it is told. */
export function TabsPage() {
  const [tab, setTab] = useState<Tab>("summary");
  const [changes, setChanges] = useState<Tab[]>([]);
  return (
    <div className="flex flex-col items-start gap-4">
      <Tabs
        value={tab}
        onValueChange={(next) => {
          setTab(next);
          setChanges((list) => [...list, next]);
        }}
      >
        <TabsList aria-label="Meeting">
          <TabsTrigger value="summary">Summary</TabsTrigger>
          <TabsTrigger value="transcript">Transcript</TabsTrigger>
          <TabsTrigger value="notes" badge={3}>
            Notes
          </TabsTrigger>
        </TabsList>
        <TabsContent value="summary">The meeting in short</TabsContent>
        <TabsContent value="transcript">Every word said</TabsContent>
        <TabsContent value="notes">Three notes taken</TabsContent>
      </Tabs>
      <output data-testid="value">{JSON.stringify(changes)}</output>
    </div>
  );
}
