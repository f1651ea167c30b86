// Folder handles kept across editor starts in the IndexedDB database "revealer_fs":
// the browser-storage project of the last session under "handles", and every device
// folder the user opened or created under "recentHandles".

const DATABASE_NAME = 'revealer_fs';
const DATABASE_VERSION = 2;
const HANDLES_STORE = 'handles';
const RECENT_STORE = 'recentHandles';

/** A device folder the user has opened or created. */
export interface RecentHandleRecord {
  id: string;
  name: string;
  handle: FileSystemDirectoryHandle;
}

function request<T>(req: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error ?? new Error('handleDatabase: request failed'));
  });
}

function openDatabase(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open(DATABASE_NAME, DATABASE_VERSION);
    open.onupgradeneeded = () => {
      const db = open.result;
      // Out-of-line keys: records are stored under the key the caller names.
      if (!db.objectStoreNames.contains(HANDLES_STORE)) db.createObjectStore(HANDLES_STORE);
      if (!db.objectStoreNames.contains(RECENT_STORE)) db.createObjectStore(RECENT_STORE);
    };
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error ?? new Error('handleDatabase: could not open revealer_fs'));
  });
}

async function withStore<T>(storeName: string, mode: IDBTransactionMode, run: (store: IDBObjectStore) => IDBRequest<T>): Promise<T> {
  const db = await openDatabase();
  try {
    const transaction = db.transaction(storeName, mode);
    const done = new Promise<void>((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = transaction.onerror = () => reject(transaction.error ?? new Error('handleDatabase: transaction failed'));
    });
    const result = await request(run(transaction.objectStore(storeName)));
    await done;
    return result;
  } finally {
    db.close();
  }
}

export async function getStoredHandle(key: string): Promise<FileSystemDirectoryHandle | undefined> {
  return withStore<FileSystemDirectoryHandle | undefined>(HANDLES_STORE, 'readonly', (store) => store.get(key));
}

export async function putStoredHandle(key: string, handle: FileSystemDirectoryHandle): Promise<void> {
  await withStore(HANDLES_STORE, 'readwrite', (store) => store.put(handle, key));
}

export async function deleteStoredHandle(key: string): Promise<void> {
  await withStore(HANDLES_STORE, 'readwrite', (store) => store.delete(key));
}

export async function getRecentHandle(id: string): Promise<RecentHandleRecord | undefined> {
  return withStore<RecentHandleRecord | undefined>(RECENT_STORE, 'readonly', (store) => store.get(id));
}

export async function putRecentHandle(record: RecentHandleRecord): Promise<void> {
  await withStore(RECENT_STORE, 'readwrite', (store) => store.put(record, record.id));
}

export async function deleteRecentHandle(id: string): Promise<void> {
  await withStore(RECENT_STORE, 'readwrite', (store) => store.delete(id));
}

export async function listRecentHandles(): Promise<RecentHandleRecord[]> {
  return withStore<RecentHandleRecord[]>(RECENT_STORE, 'readonly', (store) => store.getAll());
}
