// A text of the hub's namespace with its placeholder values, kept untranslated so pure
// modules can say what went wrong without a translation instance.
export interface HubText {
  key: string;
  values?: Record<string, string | number>;
}

export function hubText(key: string, values?: Record<string, string | number>): HubText {
  return values ? { key: `projectHub.${key}`, values } : { key: `projectHub.${key}` };
}

/** What a translate function looks like to the pure modules. */
export type Translate = (key: string, values?: Record<string, string | number>) => string;

export function translateHubText(t: Translate, text: HubText): string {
  return text.values ? t(text.key, text.values) : t(text.key);
}
