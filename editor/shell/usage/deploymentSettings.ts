// Addresses and connection options that belong to a deployment, not to the code: they
// are read from the build's environment (VITE_KORVEL_* variables, see README) and are
// empty in development and CI, where nothing is contacted.
import type { FirebaseOptions } from 'firebase/app';

const env = import.meta.env as Record<string, string | undefined>;
const setting = (name: string): string => (env[name] ?? '').trim();

/** The cloud document store's app options; the seven values of the deployment. */
export const usageStatsConfig: Required<Pick<FirebaseOptions,
  'projectId' | 'appId' | 'storageBucket' | 'apiKey' | 'authDomain' | 'messagingSenderId' | 'measurementId'>> = {
  projectId: setting('VITE_KORVEL_USAGE_PROJECT_ID'),
  appId: setting('VITE_KORVEL_USAGE_APP_ID'),
  storageBucket: setting('VITE_KORVEL_USAGE_STORAGE_BUCKET'),
  apiKey: setting('VITE_KORVEL_USAGE_API_KEY'),
  authDomain: setting('VITE_KORVEL_USAGE_AUTH_DOMAIN'),
  messagingSenderId: setting('VITE_KORVEL_USAGE_MESSAGING_SENDER_ID'),
  measurementId: setting('VITE_KORVEL_USAGE_MEASUREMENT_ID'),
};

/** The address of the maker's "/version.json"; empty means the editor never checks. */
export const updateManifestUrl = setting('VITE_KORVEL_UPDATE_MANIFEST_URL');

/** The itch store's serving domains (main, upload, content delivery), comma-separated. */
export const itchDomains: readonly string[] = (setting('VITE_KORVEL_ITCH_DOMAINS') || 'itch.io,itch.zone,hwcdn.net')
  .split(',').map((d) => d.trim().toLowerCase()).filter(Boolean);
