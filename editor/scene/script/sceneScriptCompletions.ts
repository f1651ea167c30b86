// The completion source of the scene script editor: sound names inside audio calls, element
// members after a node reference, scene variables, referenceable nodes and the runtime API.

import type { Completion, CompletionContext, CompletionResult, CompletionSource } from '@codemirror/autocomplete';
import { javascriptLanguage } from '@codemirror/lang-javascript';
import type { Extension } from '@codemirror/state';
import { useProjectStore } from '../../project/store';
import { walkTree } from '../sceneTree';
import { ROOT_ID, type SceneNode, type SceneVarDef } from '../sceneTypes';
import { AUDIO_COMPLETION_KINDS, DOM_MEMBER_COMPLETIONS, SCENE_SCRIPT_API_COMPLETIONS } from './completionTables';

export type SoundKind = 'sfx' | 'music' | 'ambient' | 'voice';
/** The project's sound names of one kind. */
export type SoundNames = (kind: SoundKind) => readonly string[];

/** The sounds of the open project, by the folder they are in. */
export const projectSoundNames: SoundNames = (kind) => {
  const store = useProjectStore();
  const lists = { sfx: store.allSFX, music: store.allMusic, ambient: store.allAmbient, voice: store.allVoice };
  return lists[kind].map((meta) => meta.name);
};

const startsWithFolded = (label: string, typed: string) => label.toLowerCase().startsWith(typed.toLowerCase());

/** The run-time key of a sound: spaces to "_", lower case. */
export function soundKey(name: string): string {
  return name.replace(/ /g, '_').toLowerCase();
}

function soundOptions(context: CompletionContext, sounds: SoundNames): CompletionResult | null {
  const match = context.matchBefore(/AudioManager\.(\w+)\((["'])(\w*)$/);
  if (!match) return null;
  const [, method, quote, typed] = /AudioManager\.(\w+)\((["'])(\w*)$/.exec(match.text)!;
  const kind = AUDIO_COMPLETION_KINDS[method];
  if (!kind) return null;
  const options: Completion[] = sounds(kind)
    .map(soundKey)
    .filter((key) => startsWithFolded(key, typed))
    .map((key) => ({ label: key, type: 'value', detail: kind, apply: `${key}${quote});` }));
  return { from: match.to - typed.length, options };
}

const ELEMENT_RUN = /^((?:this\.dom|dom)\.[A-Za-z_$][\w$]*|this\.root)\.(\w*)$/;

function elementMembers(run: string, from: number): CompletionResult | null {
  const match = ELEMENT_RUN.exec(run);
  if (!match) return null;
  const [, element, partial] = match;
  const matching = DOM_MEMBER_COMPLETIONS.filter((entry) => startsWithFolded(entry.label, partial));
  const offered = matching.length ? matching : DOM_MEMBER_COMPLETIONS;
  return { from, options: offered.map((entry) => ({ ...entry, label: `${element}.${entry.label}` })) };
}

function sceneVariables(run: string, from: number, root: SceneNode, documentText: string, pos: number): CompletionResult | null {
  const match = /^(this\.vars|vars)(?:\.(\w*))?$/.exec(run);
  if (!match) return null;
  const [, prefix, partial = ''] = match;
  const defs = Array.isArray(root.props?.sceneVars) ? (root.props.sceneVars as SceneVarDef[]) : [];
  const entries = new Map<string, string>();
  for (const def of defs) if (typeof def?.key === 'string' && def.key) entries.set(def.key, String(def.type));
  for (const found of documentText.matchAll(/(?:this\.)?vars\.(\w+)/g)) {
    // The name being typed is not a use of its own.
    if (found.index + found[0].length === pos) continue;
    if (!entries.has(found[1])) entries.set(found[1], 'inferred');
  }
  const all = [...entries];
  const kept = all.filter(([key]) => startsWithFolded(key, partial));
  return {
    from,
    options: (kept.length ? kept : all).map(([key, detail]) => ({ label: `${prefix}.${key}`, type: 'variable', detail })),
  };
}

function nodeReferences(run: string, from: number, root: SceneNode): CompletionResult | null {
  const match = /^(this\.dom|dom)(?:\.\w*)?$/.exec(run);
  if (!match) return null;
  const options: Completion[] = [];
  walkTree(root, (node) => {
    if (node.id !== ROOT_ID && node.props?.referenceable === true) {
      options.push({ label: `${match[1]}.${node.id.replace(/[^A-Za-z0-9]/g, '_')}`, type: 'variable', detail: 'DOM node ref' });
    }
  });
  return { from, options };
}

/** The completion source over a scene root, read at each request (the root is edited in place). */
export function sceneScriptCompletionSource(root: SceneNode, sounds: SoundNames = projectSoundNames): CompletionSource {
  return (context) => {
    const sound = soundOptions(context, sounds);
    if (sound) return sound;
    const before = context.matchBefore(/[\w.$]*$/);
    const run = before?.text ?? '';
    if (!run && !context.explicit) return null;
    const from = before?.from ?? context.pos;
    const result = elementMembers(run, from)
      ?? sceneVariables(run, from, root, context.state.doc.toString(), context.pos)
      ?? nodeReferences(run, from, root);
    if (result) return result;
    const api = SCENE_SCRIPT_API_COMPLETIONS.filter((entry) => entry.label.startsWith(run));
    return api.length ? { from, options: api.map((entry) => ({ ...entry })) } : null;
  };
}

/** The scene completions as language data of JavaScript, beside the language's own. */
export function sceneScriptCompletions(root: SceneNode, sounds?: SoundNames): Extension {
  return javascriptLanguage.data.of({ autocomplete: sceneScriptCompletionSource(root, sounds) });
}
