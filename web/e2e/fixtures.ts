// The REST records the browser suites answer with, in the shapes the interface decodes, and the
// handlers for the requests every page makes.
import type { SignInAnswer, User } from "../src/features/auth/types";
import type { Recording } from "../src/features/library";
import type { TrackingStatus } from "../src/features/summary";
import { servicePath, type ApiHandler } from "./harness";

export const USER = {
  id: 42,
  email: "ada@quorvel.example",
  firstName: "Ada",
  lastName: "Lovelace",
  fullName: "Ada Lovelace",
} satisfies User;

export const LOGIN = `POST ${servicePath("AUTH_API_BASE_URL", "/auth/login")}`;
export const OAUTH_LOGIN = `POST ${servicePath("AUTH_API_BASE_URL", "/auth/oauth-login")}`;
export const GET_USER = `GET ${servicePath("AUTH_API_BASE_URL", "/user")}`;

/** The sign-in's answer: the user with a fresh pair of tokens. */
export const signedIn: ApiHandler = () => ({
  body: {
    data: { user: USER, accessToken: "acc-1", refreshToken: "ref-1" },
  } satisfies SignInAnswer,
});

/** The user behind the stored tokens. */
export const currentUser: ApiHandler = () => ({ body: { data: { user: USER } } });

/** The summary service's status check of a tracking key, answering the record given. */
export function trackingStatus(
  trackingKey: string,
  status: TrackingStatus,
): Record<string, ApiHandler> {
  const path = servicePath("SUMMARY_API_BASE_URL", `/status-tracking/${trackingKey}`);
  return { [`GET ${path}`]: () => ({ body: { data: status } }) };
}

const LIST_PATHS = ["/recordings/all", "/recordings", "/recordings/shared-with-me"].map((p) =>
  servicePath("SUMMARY_API_BASE_URL", p),
);

/** The dashboard's three lists (and the tags its rows offer), for an account with nothing yet. */
export const emptyLibrary: Record<string, ApiHandler> = {
  ...Object.fromEntries(
    LIST_PATHS.map((p) => [
      `GET ${p}`,
      (() => ({ body: { data: { list: [], metadata: { total: 0 } } } })) satisfies ApiHandler,
    ]),
  ),
  [`GET ${servicePath("SUMMARY_API_BASE_URL", "/tags")}`]: () => ({ body: { data: [] } }),
};

/** A finished recording of the signed-in user, made `n` minutes past noon on 1 March 2025. */
export function recording(n: number, extra: Partial<Recording> = {}): Recording {
  return {
    id: `rec_${n}`,
    key: `key_${n}`,
    name: `Meeting ${String(n).padStart(2, "0")}`,
    status: "completed",
    createdAt: new Date(Date.UTC(2025, 2, 1, 12, n)).toISOString(),
    createdBy: USER.id,
    participants: [],
    file: [],
    ...extra,
  };
}

/** What the dashboard's lists hold; a test changes it to change the next answers. */
export interface Library {
  recordings: Recording[];
  /** While set, every list answers 500. */
  failing: boolean;
}

/**
 * The three lists as the stand-in answers them: searched by name, in the library's order, paged
 * by `limit` and `skip`; the user has no tags.
 */
export function listHandlers(library: Library): Record<string, ApiHandler> {
  const answer: ApiHandler = (request) => {
    if (library.failing) return { status: 500, body: { message: "down" } };
    const query = new URL(request.path, "http://x").searchParams;
    const key = (query.get("key") ?? "").toLowerCase();
    const limit = Number(query.get("limit") ?? 10);
    const skip = Number(query.get("skip") ?? 0);
    const matching = library.recordings.filter((r) => (r.name ?? "").toLowerCase().includes(key));
    return {
      body: {
        data: {
          list: matching.slice(skip, skip + limit),
          metadata: { total: matching.length, limit, skip },
        },
      },
    };
  };
  return {
    ...Object.fromEntries(LIST_PATHS.map((p) => [`GET ${p}`, answer])),
    [`GET ${servicePath("SUMMARY_API_BASE_URL", "/tags")}`]: () => ({ body: { data: [] } }),
  };
}

/** A request of the dashboard's lists or tags: pages that land there send them. */
export const isLibraryRequest = (request: { method: string; path: string }) =>
  request.method === "GET" &&
  [...LIST_PATHS, servicePath("SUMMARY_API_BASE_URL", "/tags")].includes(
    request.path.split("?")[0] ?? "",
  );

/**
 * What every page asks when the core holds tokens: the user they belong to, and, on the
 * dashboard where sign-in lands, an empty library.
 */
export const signedInPage: Record<string, ApiHandler> = {
  [GET_USER]: currentUser,
  ...emptyLibrary,
};
