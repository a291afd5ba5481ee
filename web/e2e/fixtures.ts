// The REST records the browser suites answer with, in the shapes the interface decodes, and the
// handlers for the requests every page makes.
import type { SignInAnswer, User } from "../src/features/auth/types";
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
