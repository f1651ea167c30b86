import { describe, expect, it } from 'vitest';
import { acceptsDrag, assetMenuLabel, assetPickerIcon, assetPickerLabel, droppedAssetPath } from './assetPickerModel';

describe('the asset picker', () => {
  it('shares one icon between scenes and sub-scenes and one between the script-like kinds', () => {
    expect(assetPickerIcon('scene')).toBe(assetPickerIcon('subscene'));
    expect(new Set(['sceneScript', 'scene3d', 'spineSkeleton', 'spineAtlas'].map(assetPickerIcon)).size).toBe(1);
    expect(assetPickerIcon('model')).toBe(assetPickerIcon('whatever'));
  });

  it.each([['', '- none -'], ['assets/images/bg.png', 'bg.png'], ['assets/x/', '- none -']])('labels %j as %s', (path, label) => {
    expect(assetPickerLabel(path, '- none -')).toBe(label);
  });

  it('labels menu entries by file name and extension', () => {
    expect(assetMenuLabel('assets/models/Robot.glb')).toBe('Robot.glb');
    expect(assetMenuLabel('README')).toBe('README');
  });

  it('takes a drop only of its own type naming a registered file', () => {
    expect(acceptsDrag(['text/plain', 'application/x-korvel-image'], 'image')).toBe(true);
    expect(acceptsDrag(['text/plain', 'application/x-korvel-audio'], 'image')).toBe(false);
    const registered = ['assets/images/a.png'];
    expect(droppedAssetPath('assets/images/a.png', registered)).toBe('assets/images/a.png');
    expect(droppedAssetPath('assets/images/b.png', registered)).toBeNull();
    expect(droppedAssetPath('', registered)).toBeNull();
  });
});
