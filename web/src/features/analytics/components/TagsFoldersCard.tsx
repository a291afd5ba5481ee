// How recordings are tagged and filed.
import { useTranslation } from "react-i18next";
import { Chip } from "../../../components/ui/chip";
import type { Insights } from "../api/insightsRecord";
import { EmptyText, SplitCard } from "./Card";

export function TagsFoldersCard({ insights }: { insights: Insights | null }) {
  const { t } = useTranslation();
  if (!insights) return null;
  const { topTags: tags, topFolders: folders } = insights;
  if (tags.length === 0 && folders.length === 0) return null;
  const tagChips =
    tags.length === 0 ? (
      <EmptyText>{t("analytics_tags_empty")}</EmptyText>
    ) : (
      <div className="flex flex-wrap gap-2">
        {tags.map((tag, i) => (
          <Chip
            key={tag.name + i}
            label={`${tag.name} ${tag.count}`}
            className="bg-transparent dark:bg-transparent"
            style={{ borderColor: tag.color, color: tag.color }}
          />
        ))}
      </div>
    );
  const folderList =
    folders.length === 0 ? (
      <EmptyText>{t("analytics_folders_empty")}</EmptyText>
    ) : (
      <ul className="space-y-1 text-sm">
        {folders.map((folder, i) => (
          <li key={folder.name + i} className="flex justify-between">
            <span>{folder.name}</span>
            <span className="tabular-nums">{folder.count}</span>
          </li>
        ))}
      </ul>
    );
  return (
    <SplitCard
      panels={[
        { title: t("analytics_tags_title"), body: tagChips },
        { title: t("analytics_folders_title"), body: folderList },
      ]}
    />
  );
}
