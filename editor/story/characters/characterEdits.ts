// The edits of a character's property maps and tags, applied in place on the edited record.
import {
  emptyProperty, normaliseTag, numberValue, type CharacterProperties, type CharacterPropertyType,
} from './characterModel';

/** Choosing a type replaces the property with an empty one of that type. */
export function setPropertyType(properties: CharacterProperties, key: string, type: CharacterPropertyType): void {
  if (Object.hasOwn(properties, key) && properties[key].type !== type) properties[key] = emptyProperty(type);
}

/** Typed text: a number property keeps a number (or "" while empty), the others the text. */
export function setPropertyValue(properties: CharacterProperties, key: string, typed: string): void {
  const property = properties[key];
  if (!property) return;
  property.value = property.type === 'number' ? numberValue(typed) : typed;
}

export function removeKey(map: Record<string, unknown>, key: string): void {
  delete map[key];
}

/** Adds a tag as entered, unless it is empty or already there; true when added. */
export function addTag(tags: string[], typed: string): boolean {
  const tag = normaliseTag(typed);
  if (tag === '' || tags.includes(tag)) return false;
  tags.push(tag);
  return true;
}
