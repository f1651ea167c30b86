// The file operations editors use, over the open project's backend. Each keeps the
// asset registry in step with the files and lists the file manager's folder again.
// None of them replaces an existing entry unasked: a taken name is refused, or, for a
// duplicate, a free copy name is chosen.
import { computed, type Ref } from 'vue';
import { withFolderRenamed, withoutEntry, withPath } from './assetRegistry';
import { newCharacterText, newChapterText, newScene3DText, newSceneScriptText, newSceneText } from './fileDefaultFill';
import type { FileMeta } from '../fileMeta';
import { baseNameOf } from '../fileTypes';
import { freeCopyName, NameTakenError } from '../freeNames';
import { importPackInto, type PackImportResult } from '../archive';
import { checkName, joinProjectPath, type ProjectPath } from '../projectPath';
import { PACK_CREDITS_FILE, type PackCredits } from '../projectRecords';
import { isJsonObject, toDocumentJson } from '../documentJson';
import type { FileEntry, StorageBackend, WriteData } from '../backends';

export interface FileOperationsContext {
  backend(): StorageBackend | null;
  fileMetas: Ref<FileMeta[] | null>;
  currentPath: Ref<string[]>;
  fileEntries: Ref<FileEntry[]>;
  projectName: Ref<string>;
  registerFile(path: ProjectPath): Promise<void>;
  writeRegistry(): Promise<void>;
  installFonts(): Promise<void>;
  readSetting<T extends number>(key: string, fallback: T): Promise<T>;
}

/** True when the copy read back holds exactly the bytes of the original. */
async function sameBytes(copy: Blob | null, original: Blob): Promise<boolean> {
  if (!copy || copy.size !== original.size) return false;
  const [a, b] = await Promise.all([copy.arrayBuffer(), original.arrayBuffer()]);
  const left = new Uint8Array(a);
  const right = new Uint8Array(b);
  for (let index = 0; index < left.length; index += 1) if (left[index] !== right[index]) return false;
  return true;
}

export function createFileOperations(context: FileOperationsContext) {
  const { backend, fileMetas, currentPath, fileEntries } = context;
  // The registry by path, made again only when an entry comes, goes or is renamed: a listing
  // looks each file up instead of searching the registry for it.
  const metaByPath = computed(() => new Map((fileMetas.value ?? []).map((meta) => [meta.path, meta])));

  async function readDir(path: ProjectPath): Promise<void> {
    const active = backend();
    if (!active) return;
    currentPath.value = [...path];
    const listing = await active.readDir(path);
    // The index is read once, and again only after a registration has changed it.
    let index = metaByPath.value;
    for (const entry of listing) {
      if (entry.kind !== 'file') continue;
      let meta = index.get(entry.id);
      if (!meta) {
        await context.registerFile(entry.fullPath);
        index = metaByPath.value;
        meta = index.get(entry.id);
      }
      if (meta) entry.meta = meta;
    }
    // A later listing may have started meanwhile; only the folder still shown is kept.
    if (joinProjectPath(currentPath.value) === joinProjectPath(path)) fileEntries.value = listing;
  }

  const relist = () => readDir(currentPath.value);

  /** True when the folder already holds an entry of that name. */
  async function nameTaken(active: StorageBackend, folder: ProjectPath, name: string): Promise<boolean> {
    if ((await active.readDir(folder)).some((entry) => entry.name === name)) return true;
    // The storage may match names without regard to case; its own test has the last word.
    return active.fileExists([...folder, name]);
  }

  async function refuseTaken(active: StorageBackend, folder: ProjectPath, name: string): Promise<void> {
    if (await nameTaken(active, folder, name)) throw new NameTakenError([name], joinProjectPath(folder) || 'the project folder');
  }

  async function createFile(folderPath: ProjectPath, name: string, data?: WriteData): Promise<void> {
    const active = backend();
    if (!active) return;
    checkName(name, 'file name');
    await refuseTaken(active, folderPath, name);
    await active.createFile(folderPath, name, data);
    await context.registerFile([...folderPath, name]);
    await relist();
  }

  async function createFolder(path: ProjectPath): Promise<void> {
    const active = backend();
    if (!active) return;
    await active.createFolder(path);
    await relist();
  }

  function splitNewPath(path: ProjectPath): { folder: ProjectPath; name: string; base: string } {
    const name = path[path.length - 1] ?? '';
    return { folder: path.slice(0, -1), name, base: baseNameOf(name) };
  }

  async function createSceneFile(path: ProjectPath): Promise<void> {
    const { folder, name, base } = splitNewPath(path);
    const width = await context.readSetting('display.width', 1280);
    const height = await context.readSetting('display.height', 720);
    await createFile(folder, name, newSceneText(base, width, height));
  }

  async function createScene3DFile(path: ProjectPath): Promise<void> {
    const { folder, name, base } = splitNewPath(path);
    await createFile(folder, name, newScene3DText(base));
  }

  async function createChapterFile(path: ProjectPath): Promise<void> {
    const { folder, name, base } = splitNewPath(path);
    await createFile(folder, name, newChapterText(base));
  }

  async function createCharacterFile(path: ProjectPath): Promise<void> {
    const { folder, name, base } = splitNewPath(path);
    await createFile(folder, name, newCharacterText(base));
  }

  async function createSceneScriptFile(path: ProjectPath): Promise<void> {
    const { folder, name } = splitNewPath(path);
    await createFile(folder, name, newSceneScriptText());
  }

  async function uploadFile(folderPath: ProjectPath, file: File): Promise<void> {
    const active = backend();
    if (!active) return;
    await active.uploadFile(folderPath, file);
    await context.registerFile([...folderPath, file.name]);
    await relist();
  }

  function dropRecords(entryPath: string): void {
    if (fileMetas.value) fileMetas.value = withoutEntry(fileMetas.value, entryPath);
  }

  async function deleteEntries(entries: readonly FileEntry[]): Promise<void> {
    const active = backend();
    if (!active) return;
    try {
      for (const entry of entries) {
        await active.deleteEntry(entry.fullPath, true);
        dropRecords(joinProjectPath(entry.fullPath));
      }
    } finally {
      // Whatever was deleted before a failure leaves the registry too.
      await context.writeRegistry();
      await context.installFonts();
      await relist();
    }
  }

  /**
   * Moves files into a folder; records keep their ids. A file whose name the folder
   * already has is left where it is, as is one whose copy does not read back as the
   * bytes it came from: the source is deleted only once its copy is verified. The names
   * so refused are reported at the end.
   */
  async function moveEntries(entries: readonly FileEntry[], folderPath: ProjectPath): Promise<void> {
    const active = backend();
    if (!active) return;
    const folderText = joinProjectPath(folderPath);
    const refused: string[] = [];
    const unwritten: string[] = [];
    try {
      for (const entry of entries) {
        if (entry.kind !== 'file' || joinProjectPath(entry.containingPath) === folderText) continue;
        if (await nameTaken(active, folderPath, entry.name)) {
          refused.push(entry.name);
          continue;
        }
        const blob = await active.readFileBlob(entry.fullPath);
        if (!blob) {
          console.warn(`projectFileOperations: ${entry.id} cannot be read; it was not moved`);
          continue;
        }
        const target = [...folderPath, entry.name];
        await active.uploadFile(folderPath, new File([blob], entry.name));
        if (!(await sameBytes(await active.readFileBlob(target), blob))) {
          // The name was free before the copy, so whatever landed there is the bad copy.
          if (await active.fileExists(target)) await active.deleteEntry(target, false);
          unwritten.push(entry.name);
          continue;
        }
        await active.deleteEntry(entry.fullPath, false);
        const meta = fileMetas.value?.find((candidate) => candidate.path === entry.id);
        if (meta && fileMetas.value) {
          const targetText = joinProjectPath(target);
          const moved = withPath(meta, targetText);
          // A stale record of the target path would make two records for one file.
          fileMetas.value = fileMetas.value
            .filter((candidate) => candidate.id === meta.id || candidate.path !== targetText)
            .map((candidate) => (candidate.id === meta.id ? moved : candidate));
        }
      }
    } finally {
      await context.writeRegistry();
      await context.installFonts();
      await relist();
    }
    const where = folderText || 'the project folder';
    if (unwritten.length > 0) {
      const names = unwritten.map((name) => `"${name}"`).join(', ');
      const also = refused.length > 0 ? ` ${new NameTakenError(refused, where).message}.` : '';
      throw new Error(`${names} could not be written into ${where}, so ${unwritten.length === 1 ? 'it was' : 'they were'} left where ${unwritten.length === 1 ? 'it was' : 'they were'}.${also}`);
    }
    if (refused.length > 0) throw new NameTakenError(refused, where);
  }

  /** Copies a file under the first free "<name> copy" name; answers the new name. */
  async function duplicateFile(entry: FileEntry): Promise<string | null> {
    const active = backend();
    if (!active || entry.kind !== 'file') return null;
    const folder = entry.containingPath;
    const blob = await active.readFileBlob(entry.fullPath);
    if (!blob) throw new Error(`${entry.id} cannot be read, so it was not duplicated`);
    const newName = await freeCopyName(entry.name, (name) => nameTaken(active, folder, name));
    await active.writeFile([...folder, newName], blob);
    await context.registerFile([...folder, newName]);
    await relist();
    return newName;
  }

  async function renameEntry(entry: FileEntry, newName: string): Promise<void> {
    const active = backend();
    if (!active || newName === entry.name) return;
    checkName(newName, 'new name');
    const folder = entry.fullPath.slice(0, -1);
    await refuseTaken(active, folder, newName);
    await active.renameEntry(entry.fullPath, newName);
    const oldPath = joinProjectPath(entry.fullPath);
    const newPath = joinProjectPath([...folder, newName]);
    if (fileMetas.value) {
      if (entry.kind === 'file') {
        const meta = fileMetas.value.find((candidate) => candidate.path === oldPath);
        if (meta) {
          const renamed = withPath(meta, newPath);
          fileMetas.value = fileMetas.value.map((candidate) => (candidate.id === meta.id ? renamed : candidate));
          await context.writeRegistry();
        }
      } else {
        fileMetas.value = withFolderRenamed(fileMetas.value, oldPath, newPath);
        await context.writeRegistry();
      }
    }
    await relist();
  }

  async function downloadFiles(paths: ProjectPath[], name?: string, extension?: string): Promise<void> {
    const active = backend();
    if (!active || paths.length === 0) return;
    await active.downloadFiles(paths, name ?? (context.projectName.value || 'project'), extension);
  }

  async function readPackCredits(folderPath: ProjectPath): Promise<PackCredits | null> {
    const record = await backend()?.readFile([...folderPath, PACK_CREDITS_FILE]);
    return isJsonObject(record) ? (record as unknown as PackCredits) : null;
  }

  async function writePackCredits(folderPath: ProjectPath, record: PackCredits): Promise<void> {
    await backend()?.writeFile([...folderPath, PACK_CREDITS_FILE], toDocumentJson(record));
  }

  async function importPack(file: File): Promise<PackImportResult> {
    const active = backend();
    if (!active) return { ok: false, error: 'No project is open.' };
    const result = await importPackInto({
      folderHasEntries: async (path) => (await active.readDir(path)).length > 0,
      createFolder: (path) => active.createFolder(path),
      writeBytes: (path, bytes) => active.writeFile(path, bytes),
    }, file);
    if (result.ok) await relist();
    return result;
  }

  return {
    readDir,
    createFile,
    createFolder,
    createSceneFile,
    createScene3DFile,
    createChapterFile,
    createCharacterFile,
    createSceneScriptFile,
    uploadFile,
    deleteEntries,
    moveEntries,
    duplicateFile,
    renameEntry,
    downloadFiles,
    readPackCredits,
    writePackCredits,
    importPack,
  };
}
