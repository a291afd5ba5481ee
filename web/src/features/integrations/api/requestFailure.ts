// The failure of an integrations request: the service's `message`, else the caller's fallback.
import { readErrorBody } from "../../../lib/api/client";

export async function requestFailure(response: Response, fallbackMessage: string): Promise<Error> {
  const { message } = await readErrorBody(response);
  return new Error(typeof message === "string" && message ? message : fallbackMessage);
}
