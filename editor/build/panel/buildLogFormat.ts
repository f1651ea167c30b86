// How the build window writes its log: on screen and as the copied text.
import type { BuildLogEntry, BuildLogLevel, BuildTarget } from '../buildTypes';

export const LOG_ICONS: Record<BuildLogLevel, string> = { step: '──', success: '✓', error: '✗', warn: '!', info: ' ' };

const two = (n: number) => String(n).padStart(2, '0');

/** The entry's local time as "hh:mm:ss". */
export function logTime(time: number): string {
  const d = new Date(time);
  return `${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;
}

/** The whole log as the clipboard gets it: "[time] icon message", one line each. */
export function logAsText(entries: readonly BuildLogEntry[]): string {
  return entries.map((e) => `[${logTime(e.time)}] ${LOG_ICONS[e.level]} ${e.message}`).join('\n');
}

/** The name a finished build is offered under. */
export function buildZipName(projectName: string): string {
  return `${projectName || 'project'}_build.zip`;
}

/** The target chosen when the window opens: the one for this machine's system, else the web build. */
export function initialTargetId(targets: readonly BuildTarget[], os: string): string {
  return targets.find((t) => t.os === os)?.id ?? 'html-basic';
}
