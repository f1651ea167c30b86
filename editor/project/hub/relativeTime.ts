// How long ago a project was changed, as the project list shows it.
import { i18n } from '../../shell/i18n';
import type { Translate } from './hubText';

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

/** `time` in milliseconds since 1970; no time or 0 gives "-". */
export function formatRelativeTime(
  time: number | null | undefined,
  now: number = Date.now(),
  t: Translate = (key, values) => i18n.global.t(key, values ?? {}),
): string {
  if (!time) return '-';
  const elapsed = now - time;
  if (elapsed < MINUTE) return t('projectHub.time.justNow');
  if (elapsed < HOUR) return t('projectHub.time.minutesAgo', { n: Math.floor(elapsed / MINUTE) });
  if (elapsed < DAY) return t('projectHub.time.hoursAgo', { n: Math.floor(elapsed / HOUR) });
  if (elapsed < 7 * DAY) return t('projectHub.time.daysAgo', { n: Math.floor(elapsed / DAY) });
  return new Date(time).toLocaleDateString(undefined, { day: 'numeric', month: 'short', year: 'numeric' });
}
