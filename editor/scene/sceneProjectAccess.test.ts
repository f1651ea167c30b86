import { describe, expect, it, vi } from 'vitest';
import { pathSegments, projectIdentity, projectStoreAccess, type ProjectStoreLike } from './sceneProjectAccess';

describe('project access', () => {
  it.each([
    ['the id setting', { projectID: 'p-1', projectName: 'Quest' }, 'p-1'],
    ['the name of a project without an id', { projectID: '', projectName: 'Quest' }, 'name:Quest'],
    ['nothing while no project is open', { projectID: '', projectName: '' }, ''],
  ])('tells projects apart by %s', (_name, store, expected) => {
    expect(projectIdentity(store)).toBe(expected);
  });

  it('answers from the project store, looked up at each call', async () => {
    const store: ProjectStoreLike = {
      projectID: 'p-1',
      projectName: 'Quest',
      readFileFromPath: vi.fn(async (path: string[]) => (path.join('/') === 'a/b.kvsc' ? { root: {} } : null)),
      getFileUrl: vi.fn(async () => 'blob:x'),
      isEditorTypeModuleEnabled: (type: string) => type !== 'scene3d',
    };
    let current: ProjectStoreLike | null = null;
    const access = projectStoreAccess(() => current);
    expect([await access.readJson(['a', 'b.kvsc']), access.projectId(), access.isEditorTypeModuleEnabled('scene3d')]).toEqual([null, '', true]);
    current = store;
    expect(await access.readJson(['a', 'b.kvsc'])).toEqual({ root: {} });
    expect(await access.fileUrl(['c.png'])).toBe('blob:x');
    expect([access.projectId(), access.isEditorTypeModuleEnabled('scene3d')]).toEqual(['p-1', false]);
  });

  it('splits a stored project path into segments', () => {
    expect(pathSegments('assets/scenes//menu.kvsc')).toEqual(['assets', 'scenes', 'menu.kvsc']);
    expect(pathSegments('')).toEqual([]);
  });
});
