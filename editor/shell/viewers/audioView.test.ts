import { describe, expect, it } from 'vitest';
import { audioMetaText, formatAudioTime, hoverTime, resolveCssColor, waveformHeight } from './audioView';

describe('audio editor read-outs', () => {
  it.each([
    [75.5, '1:15.500'], [0, '0:00.000'], [59.9999, '0:59.999'], [600.001, '10:00.001'], [0.1 + 0.2, '0:00.300'],
    [Number.NaN, '0:00.000'], [Number.POSITIVE_INFINITY, '0:00.000'], [-3, '0:00.000'],
  ])('%s seconds read %s', (seconds, text) => {
    expect(formatAudioTime(seconds)).toBe(text);
  });

  it('writes the meta text with the media type, "audio" when there is none', () => {
    expect(audioMetaText(3000000, 'audio/mpeg')).toBe('2.86 MB · audio/mpeg');
    expect(audioMetaText(524288, '')).toBe('512.0 KB · audio');
  });

  it('sizes the waveform to its area, never below 40 pixels', () => {
    expect([waveformHeight(null), waveformHeight(300), waveformHeight(64), waveformHeight(50), waveformHeight(0)]).toEqual([120, 276, 40, 40, 40]);
  });

  it('reads the time under the pointer', () => {
    expect(hoverTime(150, 100, 200, 8)).toBe(2);
    expect(hoverTime(150, 100, 0, 8)).toBe(0);
  });

  it('resolves CSS variables for the canvas, falling back when unset', () => {
    const vars: Record<string, string> = { '--primary-a20': ' #d51155' };
    const lookup = (name: string) => vars[name] ?? '';
    expect(resolveCssColor('var(--primary-a20, #a22540)', lookup)).toBe('#d51155');
    expect(resolveCssColor('var(--primary-a10, #c22849)', lookup)).toBe('#c22849');
    expect(resolveCssColor('var(--missing, rgba(1, 2, 3, 0.5))', lookup)).toBe('rgba(1, 2, 3, 0.5)');
    expect(resolveCssColor('rgba(139, 139, 139, 0.6)', lookup)).toBe('rgba(139, 139, 139, 0.6)');
  });
});
