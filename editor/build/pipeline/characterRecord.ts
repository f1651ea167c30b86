// A character file as the game's character registry holds it: every project path in it
// normalised the way the build stores files.
import { normalizeSegment } from './assetManifest';

type Json = Record<string, unknown>;

function isObject(value: unknown): value is Json {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function normalizePath(path: unknown): unknown {
  return typeof path === 'string' ? path.split('/').map(normalizeSegment).join('/') : path;
}

function normalizeProperties(properties: unknown): unknown {
  if (!isObject(properties)) return properties;
  const out: Json = {};
  for (const [key, property] of Object.entries(properties)) {
    out[key] = isObject(property) && property.type === 'file' ? { ...property, value: normalizePath(property.value) } : property;
  }
  return out;
}

function normalizeVariant(variant: unknown): unknown {
  // Older files give a variant as its bare image path.
  if (typeof variant === 'string') return { image: normalizePath(variant), properties: {} };
  if (!isObject(variant)) return variant;
  return { ...variant, image: normalizePath(variant.image), properties: normalizeProperties(variant.properties) };
}

/** The registry record and its key; throws when the text is not a character. */
export function characterForRegistry(text: string): { key: string; record: Json } {
  const data: unknown = JSON.parse(text);
  if (!isObject(data)) throw new Error('not a character object');
  const record: Json = { ...data };
  if ('image' in record) record.image = normalizePath(record.image);
  if ('idleSubScene' in record) record.idleSubScene = normalizePath(record.idleSubScene);
  if ('properties' in record) record.properties = normalizeProperties(record.properties);
  const variants = isObject(data.variants) ? data.variants : isObject(data.emotes) ? data.emotes : {};
  delete record.emotes;
  record.variants = Object.fromEntries(Object.entries(variants).map(([name, v]) => [name, normalizeVariant(v)]));
  return { key: typeof data.key === 'string' ? data.key : '', record };
}
