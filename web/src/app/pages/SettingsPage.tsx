import { useState } from "react";
import { Tabs, TabsContent } from "../../components/ui/tabs";
import { TagsSettingsSection } from "../../features/folders";
import {
  AboutTab,
  AccountTab,
  AppearanceTab,
  NotificationsTab,
  PrivacySecurityTab,
  SettingsSidebar,
  type SettingsTabId,
} from "../../features/settings";
import { useMediaQuery } from "../../lib/useMediaQuery";
import { PageLayout } from "../layout/PageLayout";
import { useTheme } from "../theme";

/**
 * The settings screen: its tabs in the rail's place. Every visit starts on the account tab with
 * fresh forms; nothing of a tab is kept once the page is left.
 */
export function SettingsPage() {
  const [tab, setTab] = useState<SettingsTabId>("account");
  const wide = useMediaQuery("(min-width: 768px)");
  const { theme, setTheme } = useTheme();
  return (
    <Tabs
      value={tab}
      onValueChange={setTab}
      orientation={wide ? "vertical" : "horizontal"}
      className="contents"
    >
      <PageLayout showRootSidebar={false} OverrideSideBar={<SettingsSidebar />}>
        <TabsContent value="account">
          <AccountTab />
        </TabsContent>
        <TabsContent value="security">
          <PrivacySecurityTab />
        </TabsContent>
        <TabsContent value="notifications">
          <NotificationsTab />
        </TabsContent>
        <TabsContent value="tags">
          <div className="mx-auto max-w-3xl p-6 md:p-8">
            <TagsSettingsSection />
          </div>
        </TabsContent>
        <TabsContent value="appearance">
          <AppearanceTab theme={theme} onChange={setTheme} />
        </TabsContent>
        <TabsContent value="about">
          <AboutTab />
        </TabsContent>
      </PageLayout>
    </Tabs>
  );
}
