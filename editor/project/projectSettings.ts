// project.json: one flat object with dotted keys. It is always rewritten whole from
// the record read from the file, so keys this editor does not know survive.
import { isJsonObject, toDocumentJson, type JsonObject, type JsonValue } from './documentJson';

export type ProjectSettings = JsonObject;

/** The editor version stamped into project.json on every write. */
export const KORVEL_VERSION = '0.8.7';

/** The value of a key, or the reader's own default when it is absent or null. */
export function readSetting<T extends JsonValue>(settings: ProjectSettings | null | undefined, key: string, fallback: T): T {
  const value = settings?.[key];
  return value === undefined || value === null ? fallback : (value as T);
}

/** A new record: every key of `base`, then the changed keys over it. */
export function mergeSettings(base: ProjectSettings, changes: ProjectSettings): ProjectSettings {
  return { ...base, ...changes };
}

/** The record as the project store writes it: merged and stamped with the editor version. */
export function settingsForWrite(base: ProjectSettings, changes: ProjectSettings = {}): ProjectSettings {
  return { ...mergeSettings(base, changes), 'project.korvelVersion': KORVEL_VERSION };
}

/**
 * Reads project.json text. A missing file reads as {}; text that is not a JSON
 * object throws, so opening stops instead of a later save replacing the file.
 */
export function parseProjectSettings(text: string | null): ProjectSettings {
  if (text === null) return {};
  const value = JSON.parse(text) as unknown;
  if (!isJsonObject(value)) throw new Error('project.json does not hold a JSON object');
  return value;
}

export function serializeProjectSettings(settings: ProjectSettings): string {
  return toDocumentJson(settings);
}

/** A project id: the first 8 characters of a random UUID. */
export function newProjectId(): string {
  return crypto.randomUUID().slice(0, 8);
}
