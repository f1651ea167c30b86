import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Window } from 'happy-dom';
import { loadRuntime, type RuntimeWindow } from '../../tests/support/runtime';

// A recording stand-in for Web Audio: every gain node keeps the automation calls
// made on its parameter, media elements and buffer sources keep what was done to
// them, and the context's clock is set by the test.

type Automation = [string, number, number?];

class RecordingParam {
  events: Automation[] = [];
  constructor(public value: number) {}
  cancelScheduledValues(time: number) { this.events.push(['cancel', time]); }
  setValueAtTime(value: number, time: number) {
    this.events.push(['set', value, time]);
    this.value = value;
  }
  // The next call sees the ramp as finished, as the tests move the clock past it.
  linearRampToValueAtTime(value: number, time: number) {
    this.events.push(['ramp', value, time]);
    this.value = value;
  }
}

class RecordingNode {
  outputs: RecordingNode[] = [];
  disconnected = false;
  constructor(public kind: string, public gain = new RecordingParam(1)) {}
  connect(node: RecordingNode) {
    this.outputs.push(node);
    return node;
  }
  disconnect() { this.disconnected = true; }
}

class RecordingSource extends RecordingNode {
  buffer: unknown = null;
  started = false;
  constructor(kind: string, public media?: RecordingMedia) { super(kind); }
  start() { this.started = true; }
}

class RecordingMedia {
  static refuse = false;
  attributes = new Map<string, string>();
  crossOrigin: string | null = null;
  loop = false;
  playing = false;
  loads = 0;
  set src(url: string) { this.attributes.set('src', url); }
  get src() { return this.attributes.get('src') ?? ''; }
  removeAttribute(name: string) { this.attributes.delete(name); }
  play() {
    if (RecordingMedia.refuse) return Promise.reject(new Error('NotAllowedError'));
    this.playing = true;
    return Promise.resolve();
  }
  pause() { this.playing = false; }
  load() { this.loads++; }
}

class RecordingContext {
  static last: RecordingContext;
  currentTime = 0;
  state = 'suspended';
  destination = new RecordingNode('destination');
  gains: RecordingNode[] = [];
  sources: RecordingSource[] = [];
  /** Holds resume() pending until the test lets it go, as a browser does before the first gesture. */
  holdResume = false;
  private waiting: (() => void)[] = [];
  constructor() { RecordingContext.last = this; }
  createGain() {
    const node = new RecordingNode('gain');
    this.gains.push(node);
    return node;
  }
  createMediaElementSource(media: RecordingMedia) {
    const node = new RecordingSource('media', media);
    this.sources.push(node);
    return node;
  }
  createBufferSource() {
    const node = new RecordingSource('buffer');
    this.sources.push(node);
    return node;
  }
  decodeAudioData(data: ArrayBuffer) {
    const text = new TextDecoder().decode(data);
    if (!text.startsWith('RIFF')) return Promise.reject(new Error('Unable to decode audio data'));
    return Promise.resolve({ decodedFrom: text });
  }
  resume() {
    return new Promise<void>((resolve) => {
      this.waiting.push(() => {
        this.state = 'running';
        resolve();
      });
      if (!this.holdResume) this.release();
    });
  }
  release() {
    for (const go of this.waiting.splice(0)) go();
  }
  suspend() {
    this.state = 'suspended';
    return Promise.resolve();
  }
}

/** Answers XMLHttpRequests from a table: bytes as text, or "network error". */
function installRequests(window: Window, answers: Record<string, string>, requested: string[]) {
  class TableRequest {
    url = '';
    responseType = '';
    response: ArrayBuffer | null = null;
    onload: (() => void) | null = null;
    onerror: (() => void) | null = null;
    open(_method: string, url: string) { this.url = url; }
    send() {
      requested.push(this.url);
      queueMicrotask(() => {
        const answer = answers[this.url];
        if (answer === undefined || answer === 'network error') {
          this.onerror?.();
          return;
        }
        this.response = new TextEncoder().encode(answer).buffer;
        this.onload?.();
      });
    }
  }
  Object.assign(window, { XMLHttpRequest: TableRequest });
}

interface AssetEntry { name: string; key: string; path: string; kind: string; type?: string }

interface AudioManagerApi {
  ctx: RecordingContext;
  PlayMusic(name: string, fade?: number): void;
  StopMusic(fade?: number): void;
  PlayAmbient(name: string, fade?: number): void;
  StopAmbient(fade?: number): void;
  PlaySFX(name: string): Promise<void>;
  PlayVoice(name: string): Promise<void>;
  Unload(name: string): void;
  RegisterAudio(name: string, url: string, type?: string, options?: { preload?: boolean }): void;
  RegisterSFX(name: string, url: string): void;
  SetMasterVolume(v: unknown): void;
  SetMusicVolume(v: unknown): void;
  SetSfxVolume(v: unknown): void;
  SetAmbientVolume(v: unknown): void;
  SetVoiceVolume(v: unknown): void;
  GetMasterVolume(): number;
  GetMusicVolume(): number;
  GetSfxVolume(): number;
  GetAmbientVolume(): number;
  GetVoiceVolume(): number;
  ApplySettings(settings: unknown): void;
  SaveSettings(): void;
  LoadSettings(): void;
  Register(eventName: string, handler: unknown): void;
  Unregister(eventName: string, handler: unknown): void;
}

const MANIFEST: AssetEntry[] = ['theme', 'battle', 'rain', 'wind', 'click', 'line1', 'noise'].map((key) => ({
  name: key + '.ogg', key, path: 'assets/audio/' + key + '.ogg', kind: 'audio', type: 'music',
}));

const ANSWERS: Record<string, string> = {
  'assets/audio/click.ogg': 'RIFF click',
  'assets/audio/line1.ogg': 'RIFF line1',
  'assets/audio/noise.ogg': '<html>404</html>',
};

let pages: RuntimeWindow[] = [];

function open(storage: Record<string, string> = {}) {
  const requested: string[] = [];
  const runtime = loadRuntime({
    scripts: ['store.js', 'managers/audioManager.js'],
    tokens: { ASSET_MANIFEST: JSON.stringify(MANIFEST) },
    localStorage: storage,
    beforeScripts(window) {
      Object.assign(window, { AudioContext: RecordingContext, Audio: RecordingMedia });
      installRequests(window, ANSWERS, requested);
    },
  });
  pages.push(runtime);
  const audio = runtime.run<AudioManagerApi>('AudioManager');
  const events: [string, unknown][] = [];
  for (const name of ['MusicChanged', 'MusicStopped', 'AmbientChanged', 'AmbientStopped', 'SFXPlayed']) {
    audio.Register(name, (args: unknown) => { events.push([name, args]); });
  }
  const ctx = RecordingContext.last;
  const [master, music, sfx, ambient, voice] = ctx.gains;
  return {
    runtime, audio, ctx, events, requested,
    buses: { master, music, sfx, ambient, voice },
    /** The media element and gain node of the n-th track created. */
    track(n: number) {
      const source = ctx.sources.filter((s) => s.kind === 'media')[n];
      return { media: source.media!, source, gain: source.outputs[0] };
    },
    /** Console lines of a level, without the caller location that the logger puts first. */
    logs: (level: string) => runtime.console.filter((entry) => entry.level === level)
      .map((entry) => entry.args.map(String).join(' ').replace(/^\[[^\]]*\] /, '')),
    storage: () => runtime.window.localStorage.getItem('audioSettings'),
  };
}

beforeEach(() => {
  vi.useFakeTimers();
  RecordingMedia.refuse = false;
});
afterEach(async () => {
  await Promise.all(pages.map((page) => page.close()));
  pages = [];
  vi.useRealTimers();
});

describe('audio graph and volumes', () => {
  it('routes four buses through the master gain into the output', () => {
    const { ctx, buses } = open();
    expect(buses.master.outputs).toEqual([ctx.destination]);
    for (const bus of [buses.music, buses.sfx, buses.ambient, buses.voice]) expect(bus.outputs).toEqual([buses.master]);
    expect(Object.values(buses).map((bus) => bus.gain.value)).toEqual([1, 1, 1, 1, 1]);
  });

  it.each([
    [1.7, 1],
    [-1, 0],
    ['0.4', 0.4],
    [0.25, 0.25],
  ])('a volume of %j is set as %j', (value, expected) => {
    const { audio } = open();
    audio.SetMusicVolume(value);
    audio.SetMasterVolume(value);
    expect([audio.GetMusicVolume(), audio.GetMasterVolume()]).toEqual([expected, expected]);
  });

  it.each([[NaN], ['loud'], [Infinity], [{}]])('a volume of %j is not a number and leaves the level as it was', (value) => {
    const { audio, logs } = open();
    audio.SetSfxVolume(0.3);
    audio.SetSfxVolume(value);
    expect(audio.GetSfxVolume()).toBe(0.3);
    expect(logs('warn').some((line) => line.includes('AudioManager: sfx volume'))).toBe(true);
  });
});

describe('without Web Audio', () => {
  it('keeps the levels and plays nothing', async () => {
    const runtime = loadRuntime({ scripts: ['store.js', 'managers/audioManager.js'], tokens: { ASSET_MANIFEST: JSON.stringify(MANIFEST) } });
    pages.push(runtime);
    const audio = runtime.run<AudioManagerApi>('AudioManager');
    expect(audio.ctx).toBeNull();
    audio.SetMusicVolume(0.4);
    expect(audio.GetMusicVolume()).toBe(0.4);
    audio.PlayMusic('theme');
    await expect(audio.PlaySFX('click')).resolves.toBeUndefined();
    const warnings = runtime.console.filter((entry) => entry.level === 'warn').map((entry) => String(entry.args.at(-1)));
    expect(warnings).toEqual([
      'AudioManager: Web Audio is not available; the game plays without sound',
      'AudioManager: music skipped, Web Audio is not available',
      'AudioManager: one-shot "click" skipped, Web Audio is not available',
    ]);
  });
});

describe('stored settings', () => {
  it('applies the stored fields and leaves absent ones as they are', () => {
    const { audio } = open({ audioSettings: '{"music": 0.5}' });
    audio.LoadSettings();
    expect([audio.GetMasterVolume(), audio.GetMusicVolume(), audio.GetSfxVolume(), audio.GetAmbientVolume(), audio.GetVoiceVolume()])
      .toEqual([1, 0.5, 1, 1, 1]);
  });

  it('ignores stored levels that are not finite numbers', () => {
    const { audio } = open({ audioSettings: '{"master": "x", "music": null, "sfx": 7, "ambient": {"a": 1}, "voice": "0.2"}' });
    audio.SetMasterVolume(0.9);
    audio.SetAmbientVolume(0.8);
    audio.SetMusicVolume(0.7);
    audio.LoadSettings();
    expect([audio.GetMasterVolume(), audio.GetMusicVolume(), audio.GetSfxVolume(), audio.GetAmbientVolume(), audio.GetVoiceVolume()])
      .toEqual([0.9, 0.7, 1, 0.8, 0.2]);
  });

  it('sets all five to 1 when nothing is stored, and keeps the levels when the text does not parse', () => {
    const fresh = open();
    fresh.audio.SetVoiceVolume(0.1);
    fresh.audio.LoadSettings();
    expect(fresh.audio.GetVoiceVolume()).toBe(1);

    const broken = open({ audioSettings: '{music: 0.5' });
    broken.audio.SetMusicVolume(0.3);
    broken.audio.LoadSettings();
    expect(broken.audio.GetMusicVolume()).toBe(0.3);
    expect(broken.logs('warn')).toContain('AudioManager: the saved audio settings do not parse; ignored');
    // A stored value that is not an object is ignored the same way.
    const scalar = open({ audioSettings: '5' });
    scalar.audio.SetMusicVolume(0.3);
    scalar.audio.LoadSettings();
    expect(scalar.audio.GetMusicVolume()).toBe(0.3);
  });

  it('saves the five current levels, and only when asked', () => {
    const { audio, storage } = open();
    audio.SetSfxVolume(0.3);
    expect(storage()).toBeNull();
    audio.SaveSettings();
    expect(JSON.parse(storage()!)).toEqual({ master: 1, music: 1, sfx: 0.3, ambient: 1, voice: 1 });
  });
});

describe('music', () => {
  it('fades the first track in once the context runs, and the same key does nothing', async () => {
    const { audio, ctx, events, buses, track, logs } = open();
    ctx.currentTime = 3;
    audio.PlayMusic('theme');
    await vi.advanceTimersByTimeAsync(0);
    const theme = track(0);
    expect(theme.gain.outputs).toEqual([buses.music]);
    expect(theme.media).toMatchObject({ src: 'assets/audio/theme.ogg', crossOrigin: 'anonymous', loop: true, playing: true });
    expect(theme.gain.gain.events).toEqual([['set', 0, 3], ['cancel', 3], ['set', 0, 3], ['ramp', 1, 4]]);
    expect(ctx.state).toBe('running');

    audio.PlayMusic('theme');
    await vi.advanceTimersByTimeAsync(0);
    expect(ctx.sources).toHaveLength(1);
    expect(events).toEqual([['MusicChanged', MANIFEST[0]]]);
    expect(logs('log').filter((line) => line === 'Play music: theme')).toHaveLength(2);
  });

  it('cross-fades to a new track and releases the old one when its fade ends', async () => {
    const { audio, ctx, events, track } = open();
    audio.PlayMusic('theme');
    await vi.advanceTimersByTimeAsync(0);
    ctx.currentTime = 10;
    audio.PlayMusic('battle', 2);
    await vi.advanceTimersByTimeAsync(0);
    const [theme, battle] = [track(0), track(1)];
    expect(theme.gain.gain.events.slice(-3)).toEqual([['cancel', 10], ['set', 1, 10], ['ramp', 0, 12]]);
    expect(battle.gain.gain.events.slice(-1)).toEqual([['ramp', 1, 12]]);
    expect(events).toEqual([['MusicChanged', MANIFEST[0]], ['MusicChanged', MANIFEST[1]]]);

    await vi.advanceTimersByTimeAsync(1999);
    expect(theme.media.playing).toBe(true);
    await vi.advanceTimersByTimeAsync(1);
    expect(theme.media.playing).toBe(false);
    expect(theme.media.src).toBe('');
    expect([theme.source.disconnected, theme.gain.disconnected]).toEqual([true, true]);
    expect(battle.media.playing).toBe(true);
  });

  it('stops with a fade, forgets the track at once and lets go of its resource afterwards', async () => {
    const { audio, ctx, events, track } = open();
    audio.StopMusic();
    expect(events).toEqual([]);
    audio.PlayMusic('theme');
    await vi.advanceTimersByTimeAsync(0);
    ctx.currentTime = 5;
    audio.StopMusic(0.5);
    const theme = track(0);
    expect(theme.gain.gain.events.slice(-3)).toEqual([['cancel', 5], ['set', 1, 5], ['ramp', 0, 5.5]]);
    expect(events.map(([name]) => name)).toEqual(['MusicChanged', 'MusicStopped']);
    audio.PlayMusic('theme');
    expect(ctx.sources.filter((s) => s.kind === 'media')).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(500);
    expect(theme.media).toMatchObject({ playing: false, src: '', loads: 1 });
    expect(track(1).media.playing).toBe(true);
  });

  it('reaches the target at once for a fade of 0 and uses 1 second for a fade that is not a number', async () => {
    const { audio, track, logs } = open();
    audio.PlayMusic('theme', 0);
    await vi.advanceTimersByTimeAsync(0);
    expect(track(0).gain.gain.events.slice(-2)).toEqual([['cancel', 0], ['set', 1, 0]]);
    audio.PlayMusic('battle', NaN);
    await vi.advanceTimersByTimeAsync(0);
    expect(track(1).gain.gain.events.slice(-1)).toEqual([['ramp', 1, 1]]);
    expect(logs('warn')).toContain('AudioManager: fade "NaN" is not a number; using 1 second');
  });

  it('keeps playing when the new track is missing, and logs a refused playback', async () => {
    const { audio, events, track, logs } = open();
    audio.PlayMusic('theme');
    await vi.advanceTimersByTimeAsync(0);
    audio.PlayMusic('nothing');
    expect(logs('warn')).toContain('Music "nothing" not found');
    expect(track(0).media.playing).toBe(true);
    expect(events).toHaveLength(1);

    RecordingMedia.refuse = true;
    audio.PlayMusic('battle');
    await vi.advanceTimersByTimeAsync(0);
    expect(logs('error').some((line) => line.startsWith('Audio Playback Error:'))).toBe(true);
  });

  it('does not start a track stopped while the context waited for the first gesture', async () => {
    const { audio, ctx, track } = open();
    ctx.holdResume = true;
    audio.PlayMusic('theme');
    audio.StopMusic(0);
    await vi.advanceTimersByTimeAsync(10);
    ctx.release();
    await vi.advanceTimersByTimeAsync(0);
    expect(track(0).media.playing).toBe(false);
  });
});

describe('ambience', () => {
  it('starts at once and pauses the replaced track when its fade ends, keeping its nodes', async () => {
    const { audio, ctx, events, buses, track } = open();
    ctx.holdResume = true;
    audio.PlayAmbient('rain');
    const rain = track(0);
    expect(rain.media).toMatchObject({ playing: true, crossOrigin: null, loop: true });
    expect(rain.gain.outputs).toEqual([buses.ambient]);
    expect(rain.gain.gain.events).toEqual([['cancel', 0], ['set', 0, 0], ['ramp', 1, 1]]);

    audio.PlayAmbient('wind');
    await vi.advanceTimersByTimeAsync(1000);
    expect(rain.media.playing).toBe(false);
    expect(rain.gain.disconnected).toBe(false);
    expect(track(1).media.playing).toBe(true);
    expect(events.map(([name, args]) => [name, (args as AssetEntry).key])).toEqual([['AmbientChanged', 'rain'], ['AmbientChanged', 'wind']]);
  });

  it('pauses a stopped track on its own timer without touching the next one', async () => {
    const { audio, events, track, logs } = open();
    audio.PlayAmbient('rain');
    audio.StopAmbient();
    await vi.advanceTimersByTimeAsync(400);
    audio.PlayAmbient('wind');
    await vi.advanceTimersByTimeAsync(600);
    expect(track(0).media.playing).toBe(false);
    expect(track(1).media.playing).toBe(true);
    expect(events.map(([name]) => name)).toEqual(['AmbientChanged', 'AmbientStopped', 'AmbientChanged']);
    audio.PlayAmbient('gone');
    expect(logs('warn')).toContain('Ambient "gone" not found');

    RecordingMedia.refuse = true;
    audio.PlayAmbient('rain');
    await vi.advanceTimersByTimeAsync(0);
    expect(events.map(([name]) => name).pop()).toBe('AmbientChanged');
    expect(logs('debug')).toEqual(['AudioManager: ambient playback refused: Error: NotAllowedError']);
  });
});

describe('one-shots', () => {
  it('decodes once, plays on the sfx or voice bus and reports the name', async () => {
    const { audio, ctx, buses, events, requested } = open();
    await audio.PlaySFX('click');
    await audio.PlaySFX('click');
    await audio.PlayVoice('line1');
    expect(requested).toEqual(['assets/audio/click.ogg', 'assets/audio/line1.ogg']);
    const played = ctx.sources.filter((s) => s.kind === 'buffer');
    expect(played.map((s) => [s.started, s.outputs[0]])).toEqual([[true, buses.sfx], [true, buses.sfx], [true, buses.voice]]);
    expect(played[2].buffer).toEqual({ decodedFrom: 'RIFF line1' });
    await vi.advanceTimersByTimeAsync(0);
    expect(events).toEqual([['SFXPlayed', 'click'], ['SFXPlayed', 'click'], ['SFXPlayed', 'line1']]);

    audio.Unload('click');
    await audio.PlaySFX('click');
    expect(requested.filter((url) => url.endsWith('click.ogg'))).toHaveLength(2);
  });

  it('plays nothing for a missing asset and rejects failed loads without caching them', async () => {
    const { audio, events, requested } = open();
    await expect(audio.PlaySFX('nothing')).resolves.toBeUndefined();
    audio.RegisterSFX('lost', 'assets/audio/lost.ogg');
    await expect(audio.PlaySFX('lost')).rejects.toThrow('Failed to load audio: assets/audio/lost.ogg');
    await expect(audio.PlaySFX('lost')).rejects.toThrow('Failed to load audio');
    await expect(audio.PlayVoice('noise')).rejects.toThrow('Unable to decode audio data');
    expect(requested).toEqual(['assets/audio/lost.ogg', 'assets/audio/lost.ogg', 'assets/audio/noise.ogg']);
    await vi.advanceTimersByTimeAsync(0);
    expect(events).toEqual([]);
  });

  it('registers run-time assets and preloads one-shots only', async () => {
    const { audio, runtime, requested } = open();
    audio.RegisterAudio('bell', 'assets/audio/click.ogg', 'sfx', { preload: true });
    audio.RegisterAudio('song', 'assets/audio/song.ogg', 'music', { preload: true });
    expect(runtime.run('Assets.Get("bell", "audio")')).toEqual({ path: 'assets/audio/click.ogg', type: 'sfx', kind: 'audio', key: 'bell', name: 'bell' });
    await vi.advanceTimersByTimeAsync(0);
    expect(requested).toEqual(['assets/audio/click.ogg']);
    await audio.PlaySFX('bell');
    expect(requested).toHaveLength(1);
  });
});

describe('events', () => {
  it('awaits each handler in registration order, and a failing one does not stop the rest', async () => {
    const { audio, logs } = open();
    const order: string[] = [];
    const slow = async () => {
      order.push('slow start');
      await new Promise((resolve) => setTimeout(resolve, 100));
      order.push('slow end');
    };
    const failing = () => { throw new Error('boom'); };
    const last = (args: unknown, kwargs: unknown) => { order.push('last ' + JSON.stringify([(args as AssetEntry).key, kwargs])); };
    audio.Register('MusicChanged', slow);
    audio.Register('MusicChanged', failing);
    audio.Register('MusicChanged', undefined);
    audio.Register('MusicChanged', last);
    audio.Register('MusicChanged', failing);
    audio.PlayMusic('theme');
    // The caller does not wait for the handlers.
    await vi.advanceTimersByTimeAsync(0);
    expect(order).toEqual(['slow start']);
    await vi.advanceTimersByTimeAsync(100);
    expect(order).toEqual(['slow start', 'slow end', 'last ["theme",{}]']);
    expect(logs('error').filter((line) => line.startsWith('AudioManager: a handler of "MusicChanged" failed:'))).toHaveLength(2);
    expect(logs('warn')).toContain('AudioManager: skipping a missing handler of "MusicChanged"');

    audio.Unregister('MusicChanged', failing);
    audio.PlayMusic('battle');
    await vi.advanceTimersByTimeAsync(100);
    expect(logs('error')).toHaveLength(2);
  });
});
