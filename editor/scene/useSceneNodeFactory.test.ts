import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { WritableComputedRef } from 'vue';
import { createPinia, setActivePinia } from 'pinia';
import { i18n } from '../shell/i18n';
import { NODE_DEFS } from './nodeDefs';
import { useSceneEditStore } from './sceneEditStore';
import { NODE_TYPES } from './sceneTypes';
import { fixtureNode, memoryProject } from './testing/memoryProject';
import { useNodeDefs } from './useNodeDefs';
import { useSceneNodeFactory } from './useSceneNodeFactory';

const locale = i18n.global.locale as WritableComputedRef<string>;

beforeEach(() => setActivePinia(createPinia()));
afterEach(() => {
  locale.value = 'en';
  vi.restoreAllMocks();
});

describe('useSceneNodeFactory', () => {
  it('names new nodes uniquely within the edited scene', () => {
    const store = useSceneEditStore();
    store.sceneRoot.children.push(
      fixtureNode('text', 'text 2', { name: 'text' }),
      fixtureNode('container', 'con-1', { name: 'box', children: [fixtureNode('text', 'tex-2', { name: 'text 1' })] }),
    );
    const { getUniqueName, makeNode } = useSceneNodeFactory();
    expect(getUniqueName('text')).toBe('text 2');
    expect(getUniqueName('image')).toBe('image');
    const node = makeNode('checkbox', 100, 120);
    expect(node).toMatchObject({ name: 'checkbox', type: 'checkbox', x: 100, y: 120, w: 160, h: 24 });
    expect(node.id).toMatch(/^che-[0-9a-f]{8}-[0-9a-f]{4}$/);
    expect(makeNode('image')).toMatchObject({ x: 40, y: 40 });
  });

  it.each([
    ['text', 'content', 'New text node'],
    ['checkbox', 'label', 'Option'],
    ['textinput', 'placeholder', 'Type here...'],
  ])('seeds a %s node from the English UI texts', (type, prop, text) => {
    expect(useSceneNodeFactory().defaultProps(type)[prop]).toBe(text);
  });

  it('seeds new nodes in the editor language', () => {
    // The translation library reports each text the test language lacks.
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    i18n.global.setLocaleMessage('xx', { sceneEditor: { defaultTextContent: 'Neuer Text', defaultCheckboxLabel: 'Wahl' } });
    locale.value = 'xx';
    const { makeNode } = useSceneNodeFactory();
    expect(makeNode('text').props.content).toBe('Neuer Text');
    expect(makeNode('checkbox').props.label).toBe('Wahl');
    // A text the language lacks comes from English.
    expect(makeNode('textinput').props.placeholder).toBe('Type here...');
  });
});

describe('useNodeDefs', () => {
  it('lists every type with its English label, icon and colour', () => {
    const defs = useNodeDefs(memoryProject()).value;
    expect(defs.map((d) => d.type)).toEqual([...NODE_TYPES]);
    expect(defs.map((d) => d.label)).toEqual([
      'Container', 'Text', 'Image', 'Video', 'Button', 'Slider', 'Checkbox', 'Text Input',
      'Scene Instance', '3D Scene Instance', 'Spine Character', 'Marker', 'Animator', 'Particles',
    ]);
    expect(defs.map((d) => d.color)).toEqual(NODE_DEFS.map((d) => d.color));
    expect(defs.every((d) => d.icon !== '')).toBe(true);
  });

  it.each([
    ['scene3d', 'scene3d'],
    ['spineSkeleton', 'spine'],
  ])('leaves out the type of a switched-off %s module', (editorType, nodeType) => {
    const project = memoryProject();
    project.disabledEditorTypes.add(editorType);
    const types = useNodeDefs(project).value.map((d) => d.type);
    expect(types).not.toContain(nodeType);
    expect(types).toHaveLength(13);
  });
});
