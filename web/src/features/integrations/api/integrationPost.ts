// A connector's POST, passed through: each caller decodes the answer it reads.
import { apiPost } from "../../../lib/api/client";
import { integrationRequest } from "./integrationAdapters";

export const integrationPost = (path: string, body: unknown = {}): Promise<Response> =>
  integrationRequest("POST", path, (url) => apiPost(url, body ?? {}));
