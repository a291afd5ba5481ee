import type { ReactNode } from "react";
import type { LanguageCode } from "../../i18n";

const box = {
  viewBox: "0 0 60 36",
  className: "h-4 w-6 rounded-[2px]",
  "aria-hidden": true,
} as const;

// A thin grey edge for flags whose own edge is white.
const edge = (
  <rect x="0.5" y="0.5" width="59" height="35" fill="none" stroke="#d1d5db" strokeWidth="1" />
);

const artwork: Record<LanguageCode, ReactNode> = {
  en: (
    <>
      <clipPath id="flag-uk">
        <rect width="60" height="36" />
      </clipPath>
      <g clipPath="url(#flag-uk)">
        <rect width="60" height="36" fill="#012169" />
        <path d="M0 0L60 36M60 0L0 36" stroke="#FFFFFF" strokeWidth="6" />
        <path d="M0 0L60 36M60 0L0 36" stroke="#C8102E" strokeWidth="3" />
        <path d="M30 0V36M0 18H60" stroke="#FFFFFF" strokeWidth="10" />
        <path d="M30 0V36M0 18H60" stroke="#C8102E" strokeWidth="6" />
      </g>
    </>
  ),
  ee: (
    <>
      <rect width="60" height="12" fill="#0072CE" />
      <rect y="12" width="60" height="12" fill="#000000" />
      <rect y="24" width="60" height="12" fill="#FFFFFF" />
      {edge}
    </>
  ),
  fr: (
    <>
      <rect width="20" height="36" fill="#0055A4" />
      <rect x="20" width="20" height="36" fill="#FFFFFF" />
      <rect x="40" width="20" height="36" fill="#EF4135" />
    </>
  ),
  jp: (
    <>
      <rect width="60" height="36" fill="#FFFFFF" />
      <circle cx="30" cy="18" r="11" fill="#BC002D" />
      {edge}
    </>
  ),
};

export function Flag({ code }: { code: LanguageCode }) {
  return <svg {...box}>{artwork[code]}</svg>;
}
