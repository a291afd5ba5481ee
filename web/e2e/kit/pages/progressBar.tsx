import { ProgressBar } from "../../../src/components/ui/progressBar";

/** Bars below, inside and above the range, each a fixed 200 px wide. */
export function ProgressBarPage() {
  return (
    <div className="flex w-[200px] flex-col gap-4">
      <ProgressBar label="Below" percent={-5} />
      <ProgressBar label="Download" percent={42} />
      <ProgressBar label="Above" percent={130} barClassName="bg-red-500" />
    </div>
  );
}
