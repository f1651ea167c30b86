import { describe, expect, it } from 'vitest';
import { normaliseRenamedId, uniqueNodeId } from './nodeIds';

describe('the node id rule', () => {
  it.each([
    ['  Forest Path!  ', [], 'forest_path'],
    ['Forest Path', ['forest_path'], 'forest_path_1'],
    ['Forest Path', ['forest_path', 'forest_path_1'], 'forest_path_2'],
    ['act2', ['act2'], 'act3'],
    ['scene9', ['scene9'], 'scene10'],
    ['scene9', ['scene9', 'scene10'], 'scene11'],
    ['', [], 'node'],
    ['', ['node'], 'node_1'],
    ['森の道', [], 'node'],
    ['Über Straße', [], 'ber_stra_e'],
    ['v1.2-beta', [], 'v1.2-beta'],
    ['__edge__', [], 'edge'],
  ])('%j with %j taken gives %j', (name, taken, id) => {
    expect(uniqueNodeId(name, new Set(taken))).toBe(id);
  });

  it.each([
    ['  Main Options ', 'main_options'],
    ['Main  Options!', 'main_options_'],
    ['déjà', 'd_j_'],
  ])('a rename of %j is normalised to %j', (text, id) => {
    expect(normaliseRenamedId(text)).toBe(id);
  });
});
