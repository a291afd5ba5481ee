// What the folder and tag requests share: a non-2xx answer fails with the request's own text.

/** The answer when it is 2xx; any other status fails with `failure`. */
export async function expectOk(pending: Promise<Response>, failure: string): Promise<Response> {
  const response = await pending;
  if (!response.ok) throw new Error(failure);
  return response;
}

/** The body as JSON when it is JSON; an empty body (204) or any other text reads as nothing. */
export async function readOptionalJson(response: Response): Promise<unknown> {
  let text: string;
  try {
    text = await response.text();
  } catch {
    return undefined;
  }
  if (!text.trim()) return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}
