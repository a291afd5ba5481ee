// A connector's GET, passed through: each caller decodes the answer it reads.
import { apiGet } from "../../../lib/api/client";
import { integrationRequest } from "./integrationAdapters";

export const integrationGet = (path: string): Promise<Response> =>
  integrationRequest("GET", path, (url) => apiGet(url));
