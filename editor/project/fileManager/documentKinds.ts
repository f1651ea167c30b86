// The documents the file manager's create list offers, with the store operation that
// fills each one's default.

export type CreateOperation = 'createSceneFile' | 'createScene3DFile' | 'createChapterFile' | 'createCharacterFile' | 'createSceneScriptFile';

export interface DocumentKind {
  id: string;
  labelKey: string;
  extension: string;
  editorType: string;
  create: CreateOperation;
}

export const DOCUMENT_KINDS: readonly DocumentKind[] = Object.freeze([
  { id: 'scene', labelKey: 'fileManager.ctx.sceneFile', extension: 'kvsc', editorType: 'scene', create: 'createSceneFile' },
  { id: 'scene3d', labelKey: 'fileManager.ctx.scene3dFile', extension: 'kv3d', editorType: 'scene3d', create: 'createScene3DFile' },
  { id: 'chapter', labelKey: 'fileManager.ctx.chapterFile', extension: 'kvcp', editorType: 'chapter', create: 'createChapterFile' },
  { id: 'character', labelKey: 'fileManager.ctx.characterFile', extension: 'kvch', editorType: 'character', create: 'createCharacterFile' },
  { id: 'sceneScript', labelKey: 'fileManager.ctx.sceneScript', extension: 'kvss', editorType: 'sceneScript', create: 'createSceneScriptFile' },
]);
