/**
 * Editor-wide preferences, one local-storage entry per key, values as JSON text.
 * A missing entry is filled with the caller's default on first read so that every
 * preference the editor has ever used is visible in storage; an entry that does not
 * parse is left alone, since it may belong to a newer editor sharing the same origin.
 */
export interface SettingsStorage {
  readonly prefix: string;
  get<T>(key: string, defaultValue: T): T;
  set(key: string, value: unknown): void;
  remove(key: string): void;
}

export function createSettingsStorage(storage: () => Storage): SettingsStorage {
  const prefix = 'app_settings_';
  return {
    prefix,
    get<T>(key: string, defaultValue: T): T {
      const text = storage().getItem(prefix + key);
      if (text === null) {
        storage().setItem(prefix + key, JSON.stringify(defaultValue));
        return defaultValue;
      }
      try {
        return JSON.parse(text) as T;
      } catch {
        return defaultValue;
      }
    },
    set(key: string, value: unknown): void {
      storage().setItem(prefix + key, JSON.stringify(value));
    },
    remove(key: string): void {
      storage().removeItem(prefix + key);
    },
  };
}

/** Stands in for the page's storage where there is none (unit tests running under Node). */
function memoryStorage(): Storage {
  const entries = new Map<string, string>();
  return {
    get length() { return entries.size; },
    clear: () => entries.clear(),
    getItem: (key) => entries.get(key) ?? null,
    key: (index) => [...entries.keys()][index] ?? null,
    removeItem: (key) => { entries.delete(key); },
    setItem: (key, value) => { entries.set(key, String(value)); },
  };
}

let fallback: Storage | null = null;

/** The page's local storage, looked up on every call so that a test can swap it. */
export function pageStorage(): Storage {
  if (typeof globalThis.localStorage !== 'undefined' && globalThis.localStorage !== null) return globalThis.localStorage;
  fallback ??= memoryStorage();
  return fallback;
}

export const settingsStorage: SettingsStorage = createSettingsStorage(pageStorage);
