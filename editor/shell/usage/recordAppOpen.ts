import { currentUsageEvent } from './usageEvent';
import { firestoreUsageStore, usageStoreConfigured, type UsageStore } from './firestoreUsageStore';

export const USAGE_WRITE_TIMEOUT_MS = 5000;

export interface RecordAppOpenOptions {
  store?: UsageStore;
  timeoutMs?: number;
}

/**
 * Adds one record of this editor start. Never rejects: a write that fails, or has not
 * answered within the timeout, gives one console warning and is forgotten.
 */
export async function recordAppOpen(options: RecordAppOpenOptions = {}): Promise<void> {
  const store = options.store ?? (usageStoreConfigured() ? firestoreUsageStore : null);
  if (!store) return;
  let warned = false;
  const warn = (error: unknown) => {
    if (warned) return;
    warned = true;
    console.warn('usageStats: failed to record app open', error);
  };
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<void>((resolve) => {
    timer = setTimeout(() => {
      warn(new Error(`no answer within ${options.timeoutMs ?? USAGE_WRITE_TIMEOUT_MS} ms`));
      resolve();
    }, options.timeoutMs ?? USAGE_WRITE_TIMEOUT_MS);
  });
  const write = (async () => store.add(currentUsageEvent()))().catch(warn);
  try {
    await Promise.race([write, timeout]);
  } finally {
    clearTimeout(timer);
  }
}
