import { describe, expect, it } from 'vitest';
import { camelToTitle, nodeIdToTitle, sanitizeKey } from './keyText';

describe('key text and titles', () => {
  it.each([
    ['Old Mill', 'old_mill'],
    ['  two   blanks ', '_two_blanks_'],
    ['Größe-ok_9!', 'gre-ok_9'],
  ])('sanitizeKey(%j) is %j', (text, key) => {
    expect(sanitizeKey(text)).toBe(key);
  });

  it.each([
    ['setSceneVar', 'Set Scene Var'],
    ['onClick2Times', 'On Click2 Times'],
    ['play3D', 'Play3 D'],
    ['x', 'X'],
    ['', ''],
  ])('camelToTitle(%j) is %j', (text, title) => {
    expect(camelToTitle(text)).toBe(title);
  });

  it.each([
    ['', 'New Node'],
    ['old_mill-door', 'Old Mill Door'],
    ['a__b-c', 'A B C'],
    ['act2', 'Act2'],
    ['main.options', 'Main.options'],
  ])('nodeIdToTitle(%j) is %j', (id, title) => {
    expect(nodeIdToTitle(id)).toBe(title);
  });
});
