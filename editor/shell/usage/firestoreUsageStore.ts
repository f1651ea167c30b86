// The usage record's one destination. The lite client writes once over HTTPS and gives
// up on failure; the full client would keep an unsent write queued for as long as the
// page lives, which is exactly what a start-up counter must not do.
import type { UsageEvent } from './usageEvent';
import { usageStatsConfig } from './deploymentSettings';

export interface UsageStore {
  add(event: UsageEvent): Promise<void>;
}

/** True when the deployment names a document store; otherwise nothing is ever contacted. */
export function usageStoreConfigured(config = usageStatsConfig): boolean {
  return config.projectId !== '' && config.appId !== '' && config.apiKey !== '';
}

export const firestoreUsageStore: UsageStore = {
  async add(event) {
    const [{ initializeApp, getApps }, { getFirestore, collection, addDoc, serverTimestamp }] = await Promise.all([
      import('firebase/app'),
      import('firebase/firestore/lite'),
    ]);
    const app = getApps()[0] ?? initializeApp(usageStatsConfig);
    const { type, installId, ...rest } = event;
    await addDoc(collection(getFirestore(app), 'usage_events'), { type, installId, timestamp: serverTimestamp(), ...rest });
  },
};
