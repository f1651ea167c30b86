// The text styles and game variables of the open project with their undo histories.
// Every change writes its file; writes of one file are queued so the last change is
// the one on disk, whatever order the storage finishes them in.
import { ref, type Ref } from 'vue';
import type { JsonValue } from '../documentJson';
import type { ProjectVariables, TextStyle } from '../projectRecords';
import { createUndoStack } from './undoStack';

export const STYLES_FILE = 'styles.json';
export const VARIABLES_FILE = 'variables.json';
const HISTORY_LIMIT = 100;

/** Writes a root record from the store's current state; settles when it is on disk or has failed. */
export type WriteRootRecord = (fileName: string) => Promise<void>;

/** A detached copy; JSON rather than structured cloning, since the values may be reactive proxies. */
function copyOf<T>(value: T): T {
  return value === undefined ? value : (JSON.parse(JSON.stringify(value)) as T);
}

export function createStyleEditing(writeRoot: WriteRootRecord) {
  const styles: Ref<TextStyle[]> = ref([]);
  const history = createUndoStack(HISTORY_LIMIT);
  const write = () => writeRoot(STYLES_FILE);

  /** Puts a style in place of the one with its key, or at the end. */
  function putStyle(style: TextStyle): void {
    const index = styles.value.findIndex((candidate) => candidate.key === style.key);
    if (index >= 0) styles.value.splice(index, 1, copyOf(style));
    else styles.value.push(copyOf(style));
  }

  function dropStyle(key: string): void {
    styles.value = styles.value.filter((style) => style.key !== key);
  }

  async function addStyle(style: TextStyle, save = true): Promise<void> {
    const previous = styles.value.find((candidate) => candidate.key === style.key);
    const before = previous ? copyOf(previous) : null;
    const after = copyOf(style);
    putStyle(after);
    history.push({
      undo: () => { if (before) putStyle(before); else dropStyle(after.key); void write(); },
      redo: () => { putStyle(after); void write(); },
    });
    if (save) await write();
  }

  async function removeStyle(key: string, save = true): Promise<void> {
    const previous = styles.value.find((candidate) => candidate.key === key);
    const before = previous ? copyOf(previous) : null;
    dropStyle(key);
    if (before) {
      history.push({
        undo: () => { putStyle(before); void write(); },
        redo: () => { dropStyle(key); void write(); },
      });
    }
    if (save) await write();
  }

  /** Replaces the list with the loaded one and forgets the history. */
  function loadStyles(list: TextStyle[]): void {
    styles.value = list;
    history.clear();
  }

  return {
    styles,
    addStyle,
    removeStyle,
    undoStyles: () => history.undo(),
    redoStyles: () => history.redo(),
    loadStyles,
  };
}

export function createVariableEditing(writeRoot: WriteRootRecord) {
  const variables: Ref<ProjectVariables> = ref({});
  const history = createUndoStack(HISTORY_LIMIT);
  const write = () => writeRoot(VARIABLES_FILE);

  function put(name: string, value: JsonValue): void {
    variables.value[name] = copyOf(value);
  }

  function drop(name: string): void {
    delete variables.value[name];
  }

  async function setVariable(name: string, value: JsonValue, save = true): Promise<void> {
    const existed = Object.hasOwn(variables.value, name);
    const before = existed ? copyOf(variables.value[name]) : undefined;
    const after = copyOf(value);
    put(name, after);
    history.push({
      undo: () => { if (existed) put(name, before as JsonValue); else drop(name); void write(); },
      redo: () => { put(name, after); void write(); },
    });
    if (save) await write();
  }

  async function removeVariable(name: string, save = true): Promise<void> {
    const existed = Object.hasOwn(variables.value, name);
    const before = existed ? copyOf(variables.value[name]) : undefined;
    drop(name);
    if (existed) {
      history.push({
        undo: () => { put(name, before as JsonValue); void write(); },
        redo: () => { drop(name); void write(); },
      });
    }
    if (save) await write();
  }

  function loadVariables(record: ProjectVariables): void {
    variables.value = record;
    history.clear();
  }

  return {
    variables,
    addVariable: setVariable,
    updateVariable: setVariable,
    removeVariable,
    undoVariables: () => history.undo(),
    redoVariables: () => history.redo(),
    loadVariables,
  };
}
