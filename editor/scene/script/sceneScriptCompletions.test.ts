import { CompletionContext, type Completion, type CompletionResult } from '@codemirror/autocomplete';
import { EditorState } from '@codemirror/state';
import { describe, expect, it } from 'vitest';
import { fixtureNode } from '../testing/memoryProject';
import { DOM_MEMBER_COMPLETIONS } from './completionTables';
import { sceneScriptCompletionSource, type SoundNames } from './sceneScriptCompletions';

const sounds: SoundNames = (kind) => (kind === 'sfx' ? ['Door Open', 'door close', 'Bell'] : ['Theme']);

const root = fixtureNode('container', '__root__', {
  props: { sceneVars: [{ key: 'score', type: 'number', default: 0 }, { key: 'name', type: 'string', default: '' }] },
  children: [
    fixtureNode('button', 'btn-ok', { props: { referenceable: true } }),
    fixtureNode('text', 'tex-plain', { children: [fixtureNode('image', 'ima.logo', { props: { referenceable: true } })] }),
  ],
});

/** Completes at the end of the text, or at the "|" in it. */
function complete(text: string, explicit = false): { result: CompletionResult | null; typed: string } {
  const pos = text.includes('|') ? text.indexOf('|') : text.length;
  const doc = text.replace('|', '');
  const state = EditorState.create({ doc });
  const result = sceneScriptCompletionSource(root, sounds)(new CompletionContext(state, pos, explicit)) as CompletionResult | null;
  return { result, typed: result ? doc.slice(result.from, pos) : '' };
}

const labels = (result: CompletionResult | null) => result?.options.map((o: Completion) => o.label) ?? [];

describe('scene script completions', () => {
  it('offers sound keys inside an audio call and closes the call with the opening quote', () => {
    expect(labels(complete('AudioManager.PlaySFX("').result)).toEqual(['door_open', 'door_close', 'bell']);
    const { result, typed } = complete('AudioManager.PlaySFX("d');
    expect(typed).toBe('d');
    expect(labels(result)).toEqual(['door_open', 'door_close']);
    expect(result?.options[0]).toMatchObject({ type: 'value', detail: 'sfx', apply: 'door_open");' });
    expect(complete("AudioManager.PlayMusic('").result?.options[0].apply).toBe("theme');");
    // A call outside the table falls through to the API completions (none start with the quote).
    expect(complete('AudioManager.SetSfxVolume("').result).toBeNull();
  });

  it('offers element members after a node reference, all of them when none matches', () => {
    const { result, typed } = complete('this.dom.title.st');
    expect(typed).toBe('this.dom.title.st');
    expect(labels(result)).toEqual(DOM_MEMBER_COMPLETIONS.filter((e) => e.label.startsWith('st')).map((e) => `this.dom.title.${e.label}`));
    expect(labels(complete('this.dom.title.zz').result)).toHaveLength(DOM_MEMBER_COMPLETIONS.length);
    expect(labels(complete('this.root.').result)[0]).toBe('this.root.style.display');
  });

  it('offers the scene variables and the ones used in the text as inferred', () => {
    const { result } = complete('onStart(){ this.vars.coins += 1; vars.score = 2; this.vars.|}');
    expect(result?.options.map((o) => [o.label, o.detail])).toEqual([
      ['this.vars.score', 'number'], ['this.vars.name', 'string'], ['this.vars.coins', 'inferred'],
    ]);
    expect(labels(complete('vars.na').result)).toEqual(['vars.name']);
  });

  it('offers referenceable nodes under identifier-safe names only', () => {
    expect(labels(complete('this.dom.').result)).toEqual(['this.dom.btn_ok', 'this.dom.ima_logo']);
    expect(complete('dom').result?.options[0]).toMatchObject({ label: 'dom.btn_ok', type: 'variable', detail: 'DOM node ref' });
  });

  it('offers the runtime API by case-sensitive prefix, and nothing unasked for an empty run', () => {
    expect(labels(complete('Application.Is').result)).toEqual(['Application.IsFullscreen()']);
    expect(complete('application.Is').result).toBeNull();
    expect(complete('x = ').result).toBeNull();
    expect(labels(complete('x = ', true).result)[0]).toBe('onEnter(){\n\n},');
  });
});
