// Writes a small scene script in the shape the scene compiler gives every scene:
// an object over sceneBase in window.scenes under its quoted sceneKey, registered
// with SceneManager at the end of the file.

export interface CompiledSceneOptions {
  /** Text of the scene's one paragraph; default the sceneKey. */
  text?: string;
  /** Scene-script members (e.g. "onStart() { ... },"), one tab of indentation is added. */
  script?: string;
  /** Adds an element over the whole stage at z-index 9999, as `this.dom.cover`. */
  cover?: boolean;
}

export function compiledScene(sceneKey: string, options: CompiledSceneOptions = {}): string {
  const key = JSON.stringify(sceneKey);
  const script = options.script?.trim() ? options.script.trim() : 'state: {}';
  return [
    `window.scenes[${key}] = Object.assign(Object.create(window.scenes.sceneBase ?? {}), {`,
    '\tvars: {},',
    '',
    '\tdom: null,',
    '',
    '\trender() {',
    '\t\tconst root = document.createElement("div");',
    `\t\troot.className = ${JSON.stringify(`${sceneKey}-container`)};`,
    '\t\troot.dataset.nodeId = "__root__";',
    '\t\tconst text = document.createElement("p");',
    `\t\ttext.textContent = ${JSON.stringify(options.text ?? sceneKey)};`,
    '\t\troot.appendChild(text);',
    ...(options.cover ? [
      '\t\tconst cover = document.createElement("div");',
      `\t\tcover.className = ${JSON.stringify(`scene-cov-${sceneKey}`)};`,
      '\t\tcover.style.cssText = "position: absolute; inset: 0; z-index: 9999;";',
      '\t\troot.appendChild(cover);',
    ] : []),
    '\t\treturn root;',
    '\t},',
    '',
    '\tasync onMounted(root) {',
    '\t\tthis.root = root;',
    '\t\tthis.attachedScenes = [];',
    '\t\tthis.dom = {',
    '\t\t\troot,',
    ...(options.cover ? ['\t\t\tcover: root.lastElementChild,'] : []),
    '\t\t};',
    '\t\tthis._setupDomHelpers();',
    '\t},',
    '\tonUnmounted() {',
    '\t\tthis.onExit?.();',
    '\t},',
    ...script.split('\n').map((line) => `\t${line}`),
    '});',
    '',
    `SceneManager.Register(${key}, window.scenes[${key}]);`,
  ].join('\n');
}
