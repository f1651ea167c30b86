import { describe, expect, it } from 'vitest';
import { createUiI18n } from '../../shell/i18n';
import { formatRelativeTime } from './relativeTime';

const { t } = createUiI18n('en').global;
const now = Date.UTC(2026, 11, 16, 12, 0, 0);
const ago = (ms: number) => formatRelativeTime(now - ms, now, (key, values) => t(key, values ?? {}));
const SECOND = 1000;
const MINUTE = 60 * SECOND;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

describe('formatRelativeTime', () => {
  it.each([
    [0, 'Just now'],
    [59 * SECOND, 'Just now'],
    [MINUTE, '1m ago'],
    [90 * SECOND, '1m ago'],
    [59 * MINUTE + 59 * SECOND, '59m ago'],
    [HOUR, '1h ago'],
    [23 * HOUR + 59 * MINUTE, '23h ago'],
    [DAY, '1d ago'],
    [3 * DAY, '3d ago'],
    [7 * DAY - 1, '6d ago'],
  ])('%i ms ago reads %j', (elapsed, expected) => {
    expect(ago(elapsed)).toBe(expected);
  });

  it('shows a date from seven days on, and "-" without a time', () => {
    const eightDays = now - 8 * DAY;
    expect(ago(8 * DAY)).toBe(new Date(eightDays).toLocaleDateString(undefined, { day: 'numeric', month: 'short', year: 'numeric' }));
    expect(ago(8 * DAY)).toMatch(/2026/);
    expect(formatRelativeTime(0, now)).toBe('-');
    expect(formatRelativeTime(undefined, now)).toBe('-');
  });
});
