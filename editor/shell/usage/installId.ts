// The installation's random id, kept outside the settings prefix so that resetting the
// settings does not make the same installation count twice.
export const INSTALL_ID_KEY = 'korvel_install_id';

export function getInstallId(storage: Storage = localStorage): string {
  try {
    const kept = storage.getItem(INSTALL_ID_KEY);
    if (kept) return kept;
    const id = crypto.randomUUID();
    storage.setItem(INSTALL_ID_KEY, id);
    return id;
  } catch (e) {
    // A profile without usable storage still gets an id, only not a lasting one.
    console.warn('usageStats: could not keep the install id:', e);
    return crypto.randomUUID();
  }
}
