// Every document and root record of a project is written whole as JSON indented
// by two spaces; this is the one place that says so.

export type JsonValue = string | number | boolean | null | JsonValue[] | { [key: string]: JsonValue };
export type JsonObject = { [key: string]: JsonValue };

/** The text a document is stored as. */
export function toDocumentJson(value: unknown): string {
  return JSON.stringify(value, null, 2);
}

/** Parses JSON text; null when it is not JSON. */
export function parseJsonOrNull(text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return null;
  }
}

export function isJsonObject(value: unknown): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}
