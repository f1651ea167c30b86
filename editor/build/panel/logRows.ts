// The build log's rows, written into their list one by one as the lines come. A build logs
// hundreds of lines; drawn by the template, the whole list was compared again for every line
// added, work that grew with the square of the log. A row here costs the same at the
// thousandth line as at the first, and rows already written are never touched again.
import type { BuildLogEntry } from '../buildTypes';
import { LOG_ICONS, logTime } from './buildLogFormat';

export interface LogRows {
  /** Writes into `list` from now on, first the rows of the entries logged before it was there. */
  attach(list: HTMLElement | null): void;
  append(entry: BuildLogEntry): void;
  /** Forgets every entry and takes its rows away, for a new build. */
  clear(): void;
  readonly entries: readonly BuildLogEntry[];
}

function part(document: Document, className: string, text: string): HTMLElement {
  const span = document.createElement('span');
  span.className = className;
  span.textContent = text;
  return span;
}

/** One line of the log: its time, its level's icon and its message, as text. */
export function logRow(document: Document, entry: BuildLogEntry): HTMLElement {
  const row = document.createElement('div');
  row.className = `build-log-line ${entry.level}`;
  row.append(
    part(document, 'build-log-time', logTime(entry.time)),
    part(document, 'build-log-icon', LOG_ICONS[entry.level]),
    part(document, 'build-log-message', entry.message),
  );
  return row;
}

export function createLogRows(): LogRows {
  const entries: BuildLogEntry[] = [];
  let list: HTMLElement | null = null;
  return {
    entries,
    attach(element) {
      list = element;
      if (element) element.replaceChildren(...entries.map((entry) => logRow(element.ownerDocument, entry)));
    },
    append(entry) {
      entries.push(entry);
      list?.append(logRow(list.ownerDocument, entry));
    },
    clear() {
      entries.length = 0;
      list?.replaceChildren();
    },
  };
}
