/** A storage that writes through to `inner` and counts the characters of what is written to it. */
export interface CountingStorage {
  readonly storage: Storage;
  /** Keys and texts written since the count last started. */
  written(): number;
  restart(): void;
}

export function countingStorage(inner: Storage): CountingStorage {
  let chars = 0;
  const storage = {
    get length() { return inner.length; },
    key: (index: number) => inner.key(index),
    getItem: (key: string) => inner.getItem(key),
    setItem: (key: string, text: string) => {
      chars += key.length + text.length;
      inner.setItem(key, text);
    },
    removeItem: (key: string) => inner.removeItem(key),
    clear: () => inner.clear(),
  } as Storage;
  return { storage, written: () => chars, restart: () => { chars = 0; } };
}
