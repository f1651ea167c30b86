// The variables window's pure rules: the type of a stored value, its one-line preview,
// the form filled from a variable, and the form's value turned back into what is stored.
import type { JsonValue } from '../../project/documentJson';

export const VARIABLE_TYPES = ['string', 'number', 'boolean', 'array', 'object'] as const;
export type VariableFormType = (typeof VARIABLE_TYPES)[number];
export type StoredType = VariableFormType | 'null';

/** The form's value: text for string, number and object; a flag for boolean; the items of a list. */
export type FormValue = string | number | boolean | string[];

export interface VariableForm {
  key: string;
  type: VariableFormType;
  value: FormValue;
}

const PREVIEW_TEXT_LENGTH = 50;

export function typeOfValue(value: unknown): StoredType {
  if (Array.isArray(value)) return 'array';
  if (value === null) return 'null';
  const kind = typeof value;
  return kind === 'string' || kind === 'number' || kind === 'boolean' ? kind : 'object';
}

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? '' : 's'}`;

export function previewOfValue(value: unknown): string {
  if (typeof value === 'string') {
    const cut = value.length > PREVIEW_TEXT_LENGTH ? `${value.slice(0, PREVIEW_TEXT_LENGTH)}...` : value;
    return `"${cut}"`;
  }
  if (typeof value === 'boolean' || typeof value === 'number') return String(value);
  if (Array.isArray(value)) return `[${plural(value.length, 'item')}]`;
  if (value !== null && typeof value === 'object') return `{${plural(Object.keys(value).length, 'key')}}`;
  return String(value);
}

export function emptyForm(): VariableForm {
  return { key: '', type: 'string', value: '' };
}

export function formOfVariable(name: string, value: JsonValue): VariableForm {
  const stored = typeOfValue(value);
  // A null has no type button of its own; it is shown as an object holding null.
  const type: VariableFormType = stored === 'null' ? 'object' : stored;
  if (Array.isArray(value)) return { key: name, type, value: value.map((item) => (typeof item === 'string' ? item : JSON.stringify(item))) };
  if (value === null || typeof value === 'object') return { key: name, type, value: JSON.stringify(value, null, 2) };
  return { key: name, type, value };
}

export type Conversion = { ok: true; value: JsonValue } | { ok: false; message: string };

export const INVALID_NUMBER = 'Please enter a valid number';
export const INVALID_FORMAT = 'Invalid value format. Please check your input.';

/** The value to store for the form's type, or the alert that refuses it. */
export function convertFormValue(type: string, value: FormValue): Conversion {
  switch (type) {
    case 'string':
      return { ok: true, value: String(value) };
    case 'number': {
      const text = typeof value === 'string' ? value.trim() : value;
      const number = text === '' ? 0 : Number(text);
      return Number.isFinite(number) ? { ok: true, value: number } : { ok: false, message: INVALID_NUMBER };
    }
    case 'boolean':
      return { ok: true, value: value === true };
    case 'array':
      return { ok: true, value: Array.isArray(value) ? value.map((item) => (typeof item === 'string' ? item : String(item))) : [] };
    case 'object':
      if (typeof value !== 'string') return { ok: true, value };
      try {
        return { ok: true, value: JSON.parse(value) as JsonValue };
      } catch {
        return { ok: false, message: INVALID_FORMAT };
      }
    default:
      return { ok: true, value };
  }
}

export const NAME_MISSING = 'Please enter a variable name';
export const NAME_TAKEN = 'A variable with this name already exists';

/** Checks the form in the order the author hears of it; the value to store when it passes. */
export function checkVariableForm(form: VariableForm, adding: boolean, existing: Readonly<Record<string, unknown>>): Conversion {
  if (form.key.trim() === '') return { ok: false, message: NAME_MISSING };
  const converted = convertFormValue(form.type, form.value);
  if (!converted.ok) return converted;
  if (adding && Object.hasOwn(existing, form.key)) return { ok: false, message: NAME_TAKEN };
  return converted;
}
