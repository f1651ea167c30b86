// What the pickers offer: the scene's elements and the types variables give their ports.
import { describe, expect, it } from 'vitest';
import type { SceneNode } from '../../scene/sceneTypes';
import { graphBuilder } from '../testing/graphBuilder';
import { sceneNodeOptions, scriptVariableNames, variableValueType } from './pickerOptions';

const node = (id: string, type: string, props: Record<string, unknown> = {}, children: SceneNode[] = []) =>
  ({ id, name: id.toUpperCase(), type, props, children }) as unknown as SceneNode;

describe('sceneNodeOptions', () => {
  it('lists the root, then depth first animators, particles and referenceable nodes, not inside scene instances', () => {
    const root = node('__root__', 'container', {}, [
      node('box', 'container', {}, [node('anim', 'animator'), node('label', 'text', { referenceable: true })]),
      node('plain', 'text'),
      node('inst', 'scene', { referenceable: true }, [node('inner', 'text', { referenceable: true })]),
      node('fx', 'particles'),
    ]);
    expect(sceneNodeOptions(root).map((option) => option.label)).toEqual([
      'Scene Root', 'ANIM · animator', 'LABEL · text', 'INST · scene', 'FX · particles',
    ]);
  });
});

describe('variableValueType', () => {
  const sceneVars = [
    { key: 'lives', type: 'number' as const, default: 3 }, { key: 'won', type: 'bool' as const, default: false },
    { key: 'hero', type: 'file' as const, default: '' }, { key: 'title', type: 'string' as const, default: '' },
  ];
  const projectVars = { gold: 10, name: 'Ann', flags: [], open: true, extra: { a: 1 }, nothing: null };
  it.each([
    ['scene', 'lives', 'number'], ['scene', 'won', 'boolean'], ['scene', 'hero', 'any'], ['scene', 'title', 'string'], ['scene', 'gone', 'any'],
    ['store', 'gold', 'number'], ['store', 'name', 'string'], ['store', 'flags', 'array'], ['store', 'open', 'boolean'],
    ['store', 'extra', 'any'], ['store', 'nothing', 'any'], ['store', 'gone', 'any'], ['store', '', 'any'],
  ])('a %s variable %j gives %s', (scope, varName, type) => {
    const g = graphBuilder();
    const read = g.node(scope === 'scene' ? 'getSceneVar' : 'getStoreVar', { varName });
    expect(variableValueType(read, sceneVars, projectVars)).toBe(type);
  });
});

it('lists each script variable name that a Set Script Variable writes once', () => {
  const g = graphBuilder();
  g.node('setScriptVar', { varName: 'score' });
  g.node('setScriptVar', { varName: '' });
  g.node('setScriptVar', { varName: 'score' });
  g.node('setScriptVar', { varName: 'best' });
  expect(scriptVariableNames(g.graph)).toEqual(['score', 'best']);
});
