// Reading styles.json and variables.json when a project opens. A file that exists but
// does not parse stops the open and stays marked as not loaded, so no later change can
// replace it with the list in memory.
import { isJsonObject } from '../documentJson';
import type { ProjectVariables, TextStyle } from '../projectRecords';

/** The open stopped because a root record of the project cannot be read. */
export class ProjectOpenError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ProjectOpenError';
  }
}

/** A write of a root record that was not read when the project opened, refused. */
export class RecordNotLoadedError extends Error {
  constructor(fileName: string) {
    super(`${fileName} could not be read when the project was opened, so it is left as it is and this change is not saved. Fix or remove the file, then open the project again.`);
    this.name = 'RecordNotLoadedError';
  }
}

function parse(fileName: string, text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch (error) {
    throw new ProjectOpenError(`${fileName} is not valid JSON (${error instanceof Error ? error.message : String(error)})`);
  }
}

/** The styles of styles.json text; a missing file has none. */
export function parseStylesFile(text: string | null): TextStyle[] {
  if (text === null) return [];
  const value = parse('styles.json', text);
  if (!Array.isArray(value)) throw new ProjectOpenError('styles.json does not hold a list of styles');
  return value as TextStyle[];
}

/** The variables of variables.json text; a missing file has none (it is written on the first change). */
export function parseVariablesFile(text: string | null): ProjectVariables {
  if (text === null) return {};
  const value = parse('variables.json', text);
  if (!isJsonObject(value)) throw new ProjectOpenError('variables.json does not hold an object of variables');
  return value;
}
