// What the scene script editor offers: the element members of a node reference, the game
// runtime's API as a scene script calls it, and which audio calls take which sound list.

export interface ScriptCompletion {
  /** The text inserted. */
  label: string;
  type: 'function' | 'variable' | 'value';
  /** The hint shown beside it. */
  detail: string;
}

type Row = readonly [label: string, detail: string];
const fn = (rows: readonly Row[]): ScriptCompletion[] => rows.map(([label, detail]) => ({ label, type: 'function', detail }));
const vr = (rows: readonly Row[]): ScriptCompletion[] => rows.map(([label, detail]) => ({ label, type: 'variable', detail }));

const SET_STATE_DETAIL = '(state, repeat = true) → Promise - apply a named CSS state (blank to clear); repeat: false skips re-applying if already in that state; await it to wait for the state\'s CSS animation to finish';

/** The members that the runtime puts on every named element, as the DOM table details them. */
const HELPER_DETAILS: readonly Row[] = [
  ['setState("")', SET_STATE_DETAIL],
  ['getState();', 'current CSS state name, or null'],
  ['disableEvents();', 'block all mouse events + hover on this node'],
  ['enableEvents();', 'restore mouse events + hover on this node'],
  ['hide();', 'add the kv-hidden class (display: none)'],
  ['show();', 'remove the kv-hidden class'],
  ['isHidden();', '→ boolean - true if the kv-hidden class is set'],
  ['toggleVisibility();', 'toggle the kv-hidden class'],
];

export const DOM_MEMBER_COMPLETIONS: readonly ScriptCompletion[] = [
  ...vr([
    ['style.display', '= "block" | "none" | …'],
    ['style.opacity', '= 0–1'],
    ['style.backgroundImage', '= "url(…)"'],
    ['style.backgroundColor', '= "#…"'],
    ['style.color', '= "#…"'],
    ['style.fontSize', '= "16px"'],
    ['style.transform', '= "translate(…)"'],
    ['style.visibility', '= "visible" | "hidden"'],
    ['style.width', '= "100px"'],
    ['style.height', '= "100px"'],
  ]),
  ...fn([
    ['classList.add("")', 'add a CSS class'],
    ['classList.remove("")', 'remove a CSS class'],
    ['classList.toggle("")', 'toggle a CSS class'],
    ['classList.contains("")', 'check for a CSS class'],
  ]),
  ...vr([
    ['innerHTML', 'element HTML content'],
    ['textContent', 'element text content'],
    ['firstChild', 'first child node, or null'],
  ]),
  ...fn([
    ['replaceChildren();', 'remove all children'],
    ['appendChild()', '(element) - add a child node'],
    ['remove();', 'remove this element from its parent'],
    ['cloneNode(true)', 'duplicate this element (and its children)'],
    ['querySelector("")', 'find the first matching descendant'],
  ]),
  ...vr([
    ['src', 'image / video source URL'],
    ['value', 'form field value (input / slider)'],
    ['disabled', '= true | false'],
  ]),
  ...fn([
    ['focus();', 'move keyboard focus to this element'],
    ['blur();', 'remove keyboard focus from this element'],
    ['setAttribute("", "")', 'set an attribute'],
    ['removeAttribute("")', 'remove an attribute'],
    ['addEventListener("", fn);', 'attach an event listener'],
    ['addEventListener("", (e) => {\n\n});', 'attach an event listener'],
    ['removeEventListener("", fn);', 'detach an event listener'],
    ['getBoundingClientRect();', 'get element bounds'],
    ...HELPER_DETAILS,
  ]),
];

const MATH_FUNCTIONS = [
  'abs', 'ceil', 'floor', 'round', 'trunc', 'sign', 'min', 'max', 'pow', 'sqrt', 'cbrt', 'hypot', 'exp', 'log', 'log2',
  'log10', 'sin', 'cos', 'tan', 'asin', 'acos', 'atan', 'atan2', 'sinh', 'cosh', 'tanh', 'random',
] as const;

const MATH_DETAILS: Readonly<Record<(typeof MATH_FUNCTIONS)[number], string>> = {
  abs: '(x) → absolute value', ceil: '(x) → round up', floor: '(x) → round down', round: '(x) → nearest integer',
  trunc: '(x) → integer part', sign: '(x) → -1, 0 or 1', min: '(...values) → smallest', max: '(...values) → largest',
  pow: '(base, exponent)', sqrt: '(x) → square root', cbrt: '(x) → cube root', hypot: '(...values) → length of the vector',
  exp: '(x) → e^x', log: '(x) → natural logarithm', log2: '(x) → base-2 logarithm', log10: '(x) → base-10 logarithm',
  sin: '(radians)', cos: '(radians)', tan: '(radians)', asin: '(x) → radians', acos: '(x) → radians', atan: '(x) → radians',
  atan2: '(y, x) → radians', sinh: '(x)', cosh: '(x)', tanh: '(x)', random: '() → 0–1',
};

const lifecycle = (name: string, detail: string): ScriptCompletion => ({ label: `${name}(){\n\n},`, type: 'function', detail });
const event = (owner: string, name: string, detail: string): ScriptCompletion =>
  ({ label: `${owner}.Register("${name}"`, type: 'function', detail });

const ANIMATOR_DETAILS: readonly Row[] = [
  ['play()', 'animator node - (clipName?) play a named clip, or its default with no argument'],
  ['pause()', 'animator node - freeze the active clip in place'],
  ['resume()', 'animator node - undo pause(), continue from where it froze'],
  ['stop()', 'animator node - stop and reset to its non-animated state'],
  ['restart()', 'animator node - (clipName?) replay a clip from the start, or whichever is active'],
];

/** Labels of the DOM helpers without the call's parentheses and semicolon, for "this.dom.X.". */
const helperName = (label: string) => label.replace(/\(.*$/, '');

export const SCENE_SCRIPT_API_COMPLETIONS: readonly ScriptCompletion[] = [
  lifecycle('onEnter', 'called once when the scene is first loaded'),
  lifecycle('onStart', 'called when the scene becomes active'),
  lifecycle('onExit', 'called when the scene is unloaded'),

  ...MATH_FUNCTIONS.map((name): ScriptCompletion => ({ label: `Math.${name}()`, type: 'function', detail: MATH_DETAILS[name] })),
  ...vr([['Math.PI', '≈ 3.14159'], ['Math.E', '≈ 2.71828'], ['Math.SQRT2', '≈ 1.41421']]),

  ...fn([
    ['delay()', '(ms) → Promise - await delay(1000)'],
    ['invoke()', '(fn, ms) - run fn after ms milliseconds, returns timeout id'],
    ['nextFrame()', '(fn) - run fn on the next animation frame'],
    ['log()', '(...args) - info log'],
    ['logWarning()', '(...args) - warning log'],
    ['logError()', '(...args) - error log'],
    ['Logger.Register()', '(fn) - listen to all log events'],
    ['Logger.Unregister()', '(fn) - remove log listener'],
  ]),

  ...vr([
    ['this.root', 'scene root DOM element'],
    ['this.dom', 'node references'],
    ['this.vars', 'scene variables'],
    ['const { dom, vars } = this;', 'shorthand - then use dom.X / vars.X'],
  ]),
  ...fn([
    ['this.getLocalVar()', '(id, defaultValue)'],
    ['this.setLocalVar()', '(id, value)'],
    ...HELPER_DETAILS.map(([label, detail]): Row => [`this.dom.X.${helperName(label)}()`, detail]),
    ...ANIMATOR_DETAILS.map(([label, detail]): Row => [`this.dom.X.${label}`, detail]),
  ]),

  ...fn([
    ['Store.Get', '(key, defaultValue)'],
    ['Store.Set', '(key, value)'],
    ['Store.Register', '(key, fn) - called with the new value on every change'],
    ['Store.Unregister', '(key, fn)'],
    ['SceneManager.SwitchScene', '(name, fadeDuration = 1, fadeHold = 1) → Promise'],
    ['SceneManager.GetScene', '(name) → scene'],
    ['SceneManager.GetCurrentScene', '() → scene'],
    ['SceneManager.ShowNextStartScene', '() - the next splash or start scene'],
    ['SceneManager.AttachScene', '(name, elementOrSelector) → Promise - mount a scene inside an element'],
    ['SceneManager.DetachScene', '(name)'],
    ['SceneManager.LoadScene', '(name) → scene'],
    ['AudioManager.GetMasterVolume', '() → 0–1'],
    ['AudioManager.GetMusicVolume', '() → 0–1'],
    ['AudioManager.GetSfxVolume', '() → 0–1'],
    ['AudioManager.GetAmbientVolume', '() → 0–1'],
    ['AudioManager.GetVoiceVolume', '() → 0–1'],
    ['AudioManager.PlayMusic', '(name, fade)'],
    ['AudioManager.StopMusic', '(fade)'],
    ['AudioManager.PlayAmbient', '(name, fade)'],
    ['AudioManager.StopAmbient', '(fade)'],
    ['AudioManager.PlaySFX', '(name)'],
    ['AudioManager.PlayVoice', '(name)'],
    ['AudioManager.SetMasterVolume', '(0–1)'],
    ['AudioManager.SetMusicVolume', '(0–1)'],
    ['AudioManager.SetSfxVolume', '(0–1)'],
    ['AudioManager.SetAmbientVolume', '(0–1)'],
    ['AudioManager.SetVoiceVolume', '(0–1)'],
    ['AudioManager.SaveSettings();', 'keep the volumes for the next start'],
    ['Assets.Get()', '(key, kind) → asset'],
    ['Assets.GetAll()', '(kind) → assets'],
    ['Assets.GetImage()', '(name) → image URL'],
    ['Assets.GetVideo()', '(name) → video URL'],
    ['Assets.GetCharacter()', '(key) → character'],
    ['Assets.GetVariant()', '(key, variantName) → variant'],
    ['Assets.GetChapter()', '(key) → chapter'],
    ['Assets.Register()', '(name, kind, data)'],
    ['Assets.LoadFile()', '(key, kind) → Promise<JSON> - cached fetch'],
    ['Assets.LodeFileFromURL()', '(url) → Promise<JSON> - uncached fetch'],
    ['SaveManager.Save', '(slot)'],
    ['SaveManager.Load', '(slot)'],
    ['SaveManager.Exists', '(slot) → boolean'],
    ['SaveManager.GetSlotInfo', '(slot) → info or null'],
    ['SaveManager.GetGameSettings', '(key, defaultValue)'],
    ['SaveManager.SetGameSettings', '(key, value)'],
    ['AudioManager.Register()', '(eventName, handler)'],
    ['AudioManager.Unregister()', '(eventName, handler)'],
  ]),
  ...['MusicChanged', 'MusicStopped', 'AmbientChanged', 'AmbientStopped', 'SFXPlayed'].map((name) => event('AudioManager', name, '(event) => void')),

  ...fn([['Revealer.Register', '(eventName, handler) - handler: (event) => void | Promise<void>']]),
  ...['NodeStart', 'NodeEnd', 'SectionStart', 'SectionEnd', 'WaitingForClick', 'OnTextCharPlace', 'OptionsReady', 'SetCharacter', 'SetVariant']
    .map((name) => event('Revealer', name, '(event) => void | Promise<void>')),
  ...fn([
    ['Revealer.Unregister', '(eventName, handler)'],
    ['Revealer.unregisterAll', '(eventName?)'],
    ['Revealer.Init', '(textElement, options)'],
    ['Revealer.RevealNode', '(id) → Promise'],
    ['Revealer.StartRevealChapter', '(chapterOrKey) → Promise'],
    ['Revealer.StartRevealChapterByPath', '(url) → Promise'],
    ['Revealer.StartRevealChapterByID', '(key) → Promise'],
    ['Revealer.Pause()', 'hold the text where it is'],
    ['Revealer.Unpause()', 'continue the text'],
    ['Revealer.IsPaused()', '→ boolean'],
    ['Revealer.Tokenise', '(source) → tokens'],
  ]),

  ...fn([['InputManager.Register', '(eventName, filter?, handler)']]),
  ...['KeyDown', 'KeyUp', 'GamepadConnected', 'GamepadDisconnected', 'GamepadButtonDown', 'GamepadButtonUp']
    .map((name) => event('InputManager', name, '(event) => void')),
  ...fn([
    ['InputManager.Unregister', '(eventName, filter?, handler)'],
    ['InputManager.UnregisterAll', '(eventName, filter?)'],
    ['InputManager.IsKeyDown', '(code) → boolean'],
    ['InputManager.IsGamepadButtonDown', '(gamepadIndex, button) → boolean'],
  ]),
  ...vr([['InputManager.GamepadButton', 'button numbers by name: A, B, X, Y, Start …']]),

  ...fn([
    ['Application.Quit()', 'close the game'],
    ['Application.Restart()', 'reload the game'],
    ['Application.EnterFullscreen()', ''],
    ['Application.ExitFullscreen()', ''],
    ['Application.ToggleFullscreen()', ''],
    ['Application.IsFullscreen()', '→ boolean'],
    ['Application.OpenURL()', '(url) - in the system browser'],
    ['Application.GetPlatform()', '→ the desktop platform word, or "web"'],
  ]),
];

/** The sound list that an AudioManager call takes as its first argument. */
export const AUDIO_COMPLETION_KINDS: Readonly<Record<string, 'sfx' | 'music' | 'ambient' | 'voice'>> = {
  PlaySFX: 'sfx',
  PlayMusic: 'music',
  StopMusic: 'music',
  PlayAmbient: 'ambient',
  StopAmbient: 'ambient',
  PlayVoice: 'voice',
};
