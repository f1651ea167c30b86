// Every state name the inspector takes works: the class that the game's setState puts on
// is the one the scene compiler's and the editor canvas's state rules name, and no two
// names share a class. (That the rules' selectors match that class is shown in Chromium.)
import { describe, expect, it } from 'vitest';
import { stateRules } from '../../editor/build/compiler';
import { cssClass, stateToken } from '../../editor/codeText';
import { stateClass } from '../../editor/scene/inspector/statePreview';
import { buildScenePreviewCss } from '../../editor/scene/preview/scenePreviewCss';
import { fixtureNode } from '../../editor/scene/testing/memoryProject';
import { ScenePage } from './scenePage';

const NAMES = ['open', 'big one', 'tab\there', ' two  blanks ', '50%', 'a%20b', 'a%2520b', 'café', 'x.y'];

function canvasCss(name: string): string {
  const door = fixtureNode('container', 'door', { props: { states: [{ name, css: ['color: red'] }] } });
  return buildScenePreviewCss({
    root: fixtureNode('container', '__root__', { children: [door] }), styles: [], instanceCache: new Map(), urlCache: new Map(), scope: 'se-test01',
  });
}

describe('state names', () => {
  it.each(NAMES)('%j is one class token, the same in the game, the compiled rule and the canvas', (name) => {
    const page = new ScenePage();
    const door = page.element('scene-door');
    page.mount({ door });
    void door.setState(name);
    expect(page.errors).toEqual([]);
    expect(door.getState()).toBe(name);
    const token = [...door.classList].find((c) => c.startsWith('scene-door--'))!;
    expect(token).not.toMatch(/\s/);
    expect(token).toBe(`scene-door--${stateToken(name)}`);
    expect(stateClass('door', name)).toBe(token);
    expect(stateRules('scene-door', [{ name, css: ['color: red'] }])[0]).toContain(`.${cssClass(token)} {`);
    expect(canvasCss(name)).toContain(`.${cssClass(token)} { color: red !important }`);
  });

  it('gives different names different classes', () => {
    expect(new Set(NAMES.map(stateToken)).size).toBe(NAMES.length);
  });
});
