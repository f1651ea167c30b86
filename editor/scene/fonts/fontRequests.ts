// One request of a font download, on the author's behalf but to a server that is not
// ours: it goes only to the address allowed for it (redirects included, each checked before
// it is followed), reads no more than a cap, ends when the server stops sending or takes
// too long, and ends at once when the author cancels.

/** How long a request may go on. */
export interface RequestTimeLimits {
  /** Without a byte for this long, a request is given up. */
  stallMs: number;
  /** A request not done in this time is given up, however it trickles. */
  totalMs: number;
}

// Five minutes in all lets the largest font allowed arrive over a slow line (32 MiB at 1 Mbit/s).
export const REQUEST_TIME_LIMITS: RequestTimeLimits = { stallMs: 20_000, totalMs: 300_000 };

/** Redirects followed for one request; more is a loop. */
const MAX_REDIRECTS = 5;

/** A request that failed; the message says why, in the author's words. */
export class RequestFailure extends Error {}

/** The author cancelled the download. */
export class RequestCancelled extends Error {}

export interface CappedRequest {
  fetcher: typeof fetch;
  /** The origin the request and every redirect must stay on. */
  origin: string | null;
  cap: number;
  signal?: AbortSignal;
  limits: RequestTimeLimits;
  /** What the author reads when… */
  messages: {
    offOrigin: string;
    failure: (status: number) => string;
    tooLarge: string;
    /** …the server stops sending, or takes too long, for the limit's seconds. */
    tooSlow: (limit: keyof RequestTimeLimits, seconds: number) => string;
  };
}

export function originOf(url: string): string | null {
  try {
    return new URL(url).origin;
  } catch {
    return null;
  }
}

const isRedirect = (response: Response) => response.type === 'opaqueredirect' || (response.status >= 300 && response.status < 400);

/** Waits for a step of the request, or rejects as soon as the request is ended. */
type Until = <T>(step: Promise<T>) => Promise<T>;

/** The answer to `url` after the redirects allowed, its own origin checked too. */
async function answer(url: string, request: CappedRequest, signal: AbortSignal, until: Until): Promise<Response> {
  // Called as a plain function: a browser's fetch refuses any other `this`.
  const { fetcher } = request;
  let address = url;
  for (let redirects = 0; ; redirects += 1) {
    if (request.origin === null || originOf(address) !== request.origin) throw new RequestFailure(request.messages.offOrigin);
    const response = await until(fetcher(address, { redirect: 'manual', signal }));
    if (!isRedirect(response)) {
      if (response.url !== '' && originOf(response.url) !== request.origin) throw new RequestFailure(request.messages.offOrigin);
      if (!response.ok) throw new RequestFailure(request.messages.failure(response.status));
      return response;
    }
    // A browser hides where a redirect leads: it cannot be checked, so it is not followed.
    const location = response.headers.get('location');
    if (location === null || redirects >= MAX_REDIRECTS) throw new RequestFailure(request.messages.offOrigin);
    await response.body?.cancel();
    address = new URL(location, address).href;
  }
}

/** The answer's bytes, refused as soon as they pass the cap (a stated length above it is refused unread). */
async function readCapped(response: Response, request: CappedRequest, progressed: () => void, until: Until): Promise<Uint8Array> {
  const stated = Number(response.headers.get('content-length'));
  if (Number.isFinite(stated) && stated > request.cap) {
    await response.body?.cancel();
    throw new RequestFailure(request.messages.tooLarge);
  }
  const chunks: Uint8Array[] = [];
  let length = 0;
  const reader = response.body?.getReader();
  if (reader) {
    for (;;) {
      const { done, value } = await until(reader.read()).catch(async (error: unknown) => {
        await reader.cancel().catch(() => undefined);
        throw error;
      });
      if (done) break;
      progressed();
      length += value.length;
      if (length > request.cap) {
        await reader.cancel();
        throw new RequestFailure(request.messages.tooLarge);
      }
      chunks.push(value);
    }
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

/** Fetches `url` within the request's origin, cap and time limits, until the author cancels. */
export async function fetchCapped(url: string, request: CappedRequest): Promise<Uint8Array> {
  if (request.signal?.aborted) throw new RequestCancelled('Cancelled');
  const controller = new AbortController();
  let ended: Error | null = null;
  let stop: (error: Error) => void = () => undefined;
  const stopped = new Promise<never>((_resolve, reject) => { stop = reject; });
  stopped.catch(() => undefined);
  const until: Until = (step) => Promise.race([step, stopped]);
  const end = (error: Error) => {
    ended ??= error;
    stop(ended);
    controller.abort();
  };
  const cancel = () => end(new RequestCancelled('Cancelled'));
  request.signal?.addEventListener('abort', cancel);
  const seconds = (ms: number) => Math.round(ms / 1000);
  const total = setTimeout(() => end(new RequestFailure(request.messages.tooSlow('totalMs', seconds(request.limits.totalMs)))), request.limits.totalMs);
  let stall: ReturnType<typeof setTimeout> | undefined;
  const progressed = () => {
    clearTimeout(stall);
    stall = setTimeout(() => end(new RequestFailure(request.messages.tooSlow('stallMs', seconds(request.limits.stallMs)))), request.limits.stallMs);
  };
  progressed();
  try {
    return await readCapped(await answer(url, request, controller.signal, until), request, progressed, until);
  } catch (error) {
    // A request ended by a limit or by the author rejects with the fetch's abort; say which.
    throw ended ?? error;
  } finally {
    clearTimeout(total);
    clearTimeout(stall);
    request.signal?.removeEventListener('abort', cancel);
  }
}
