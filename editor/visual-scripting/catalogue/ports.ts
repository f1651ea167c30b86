// Shorthand for the catalogue's port lists.
import type { ScriptDataType, ScriptPort } from '../graph/scriptGraphTypes';

/** A data port without a literal field. */
export function port(id: string, dataType: ScriptDataType, label = id): ScriptPort {
  return { id, label, dataType };
}

/** A data input that also takes a typed literal. */
export function literal(id: string, dataType: ScriptDataType, label = id): ScriptPort {
  return { id, label, dataType, allowLiteral: true };
}

export const arrayPort = () => port('array', 'array');
export const dictionaryPort = () => port('dictionary', 'any');
