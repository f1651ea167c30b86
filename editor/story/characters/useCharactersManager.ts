// The state of one character editor: the edited record with its dirty flag, loading,
// saving (with the registry's variant list and key kept in step), undo, the project's
// images and the previews of the images the character uses.
import { computed, onBeforeUnmount, reactive, ref, watch } from 'vue';
import { toDocumentJson } from '../../project/documentJson';
import { joinProjectPath, splitProjectPath } from '../../project/projectPath';
import type { OpenWindowEntry } from '../../project/projectWindows';
import { readDocumentText } from '../../document';
import { useProjectStore } from '../../project/store';
import { useDocumentSave } from '../../document';
import { useEditRevision } from '../../document';
import { treeRevision } from '../../document';
import { useUndoHistory } from '../../document';
import {
  characterDocument, characterFromFileName, characterRegistryProps, loadCharacterText, registryPropsDiffer, type Character,
} from './characterModel';

export interface ImageChoice {
  label: string;
  value: string;
}

export function useCharactersManager(fileEntry: () => OpenWindowEntry) {
  const project = useProjectStore();
  const path = () => fileEntry().path;
  const fileName = () => path()[path().length - 1] ?? '';

  const character = reactive<Character>(characterFromFileName(fileName()));
  let extras: Record<string, unknown> = {};
  const edits = useEditRevision();
  const dirty = computed(() => edits.isDirty.value);
  const loading = ref(true);
  const loadError = ref<string | null>(null);
  const images = ref<ImageChoice[]>([]);
  const previews = reactive(new Map<string, string>());
  // Every change of the record, through whichever field, is one change of its revision, which
  // the dirty mark and the undo history follow.
  const stamps = treeRevision();
  watch(() => stamps.stampOf(character), () => edits.changed());
  const undoHistory = useUndoHistory(character, {
    changes: () => edits.revision.value,
    saved: { isDirty: () => edits.isDirty.value, backAtSaved: () => void edits.markSavedWhenCounted() },
  });

  async function syncRegistry(): Promise<void> {
    const meta = project.getFileMeta(joinProjectPath(path()));
    if (!meta || !registryPropsDiffer(meta.props, character)) return;
    await project.updateMeta({ ...meta, props: { ...meta.props, ...characterRegistryProps(character) } });
  }

  const writer = useDocumentSave({
    serialize: () => toDocumentJson(characterDocument(character, extras)),
    write: async (text) => {
      await project.saveFile(path(), text);
      await syncRegistry();
    },
    markClean: () => {
      edits.markSaved();
      undoHistory.markSaved();
    },
  });

  async function load(): Promise<void> {
    loading.value = true;
    loadError.value = null;
    const outcome = await readDocumentText(project.activeBackend, path());
    const result = 'error' in outcome ? { ok: false as const, error: outcome.error }
      : loadCharacterText('text' in outcome ? outcome.text : null, fileName());
    if (result.ok) {
      Object.assign(character, result.character);
      extras = result.extras;
    } else {
      loadError.value = result.error;
    }
    // What was read is what the file holds, once its change of the record is counted.
    await edits.markSavedWhenCounted();
    writer.resetStatus();
    undoHistory.reset();
    loading.value = false;
  }

  /** Writes the character when it has unsaved changes; a file that could not be read is never written. */
  async function save(): Promise<void> {
    if (!dirty.value || loading.value || loadError.value !== null) return;
    if ((await writer.save()) === 'failed') console.error('charactersManager: save failed:', writer.errorMessage.value);
  }

  function gatherImages(): void {
    images.value = project.getFilesOfType('image').map((meta) => ({
      label: meta.extension ? `${meta.name}.${meta.extension}` : meta.name,
      value: meta.path,
    }));
  }

  // Previews of the images in use; an address no longer used is released.
  const usedImages = () => [character.image, ...Object.values(character.variants).map((variant) => variant.image)].filter((image) => image !== '');
  const revoke = (url: string) => project.activeBackend?.revokeFileUrl(url);
  watch(usedImages, async (paths) => {
    for (const [image, url] of [...previews]) {
      if (!paths.includes(image)) {
        previews.delete(image);
        revoke(url);
      }
    }
    for (const image of paths) {
      if (previews.has(image)) continue;
      const url = await project.getFileUrl(splitProjectPath(image));
      if (url === null) continue;
      if (usedImages().includes(image) && !previews.has(image)) previews.set(image, url);
      else revoke(url);
    }
  }, { immediate: true });

  onBeforeUnmount(() => {
    undoHistory.dispose();
    for (const url of previews.values()) revoke(url);
    previews.clear();
  });

  return {
    character,
    dirty,
    loading,
    loadError,
    images,
    previews,
    status: writer.status,
    load,
    save,
    gatherImages,
    undo: () => undoHistory.undo(),
    redo: () => undoHistory.redo(),
  };
}
