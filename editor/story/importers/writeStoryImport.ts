// Writes what an import produced into the project: the chapter under assets/chapters and,
// for a script, a character file per defined character. Nothing existing is replaced: a
// chapter whose file exists takes a free name (its id follows), and an existing
// character file is kept and reported. Each new file is created through the store, which
// registers it; the registry is never rebuilt from the folders, since a rebuild would
// give every file a new record and drop the props the editors keep there (sub-scene
// flags, the characters' variant lists and keys).
import { toDocumentJson } from '../../project/documentJson';
import type { ProjectPath } from '../../project/projectPath';
import type { Chapter } from '../model';
import { characterFileNames } from './characterFileName';
import type { RenpyImport } from './importRenpy';
import { freeSuffixedNameAsync } from './freeNameAsync';

export const CHAPTERS_FOLDER: ProjectPath = ['assets', 'chapters'];
export const CHARACTERS_FOLDER: ProjectPath = ['assets', 'characters'];

/** The project operations an import writes through. */
export interface StoryImportTarget {
  fileExists(path: ProjectPath): Promise<boolean>;
  /** Creates and registers a file; refuses a name that is taken. */
  createFile(folder: ProjectPath, name: string, text: string): Promise<void>;
}

export interface StoryImportReport {
  chapterPath: ProjectPath;
  /** Character files written, by name. */
  characters: string[];
  /** Character files that existed and were left as they were. */
  keptCharacters: string[];
}

/** Writes the chapter under a free name; answers its path. */
export async function writeImportedChapter(target: StoryImportTarget, chapter: Chapter): Promise<ProjectPath> {
  const id = await freeSuffixedNameAsync(chapter.id, (candidate) => target.fileExists([...CHAPTERS_FOLDER, `${candidate}.kvcp`]));
  await target.createFile(CHAPTERS_FOLDER, `${id}.kvcp`, toDocumentJson({ ...chapter, id }));
  return [...CHAPTERS_FOLDER, `${id}.kvcp`];
}

export async function writeTwineImport(target: StoryImportTarget, chapter: Chapter): Promise<StoryImportReport> {
  return { chapterPath: await writeImportedChapter(target, chapter), characters: [], keptCharacters: [] };
}

/** The new character file of a script's character. */
export function importedCharacterText(key: string, name: string): string {
  return toDocumentJson({ key, name, description: '', tags: [], variants: {}, properties: {} });
}

export async function writeRenpyImport(target: StoryImportTarget, imported: RenpyImport): Promise<StoryImportReport> {
  const chapterPath = await writeImportedChapter(target, imported.chapter);
  const report: StoryImportReport = { chapterPath, characters: [], keptCharacters: [] };
  const names = characterFileNames(imported.characters);
  for (const [index, character] of imported.characters.entries()) {
    const name = names[index];
    if (await target.fileExists([...CHARACTERS_FOLDER, name])) {
      report.keptCharacters.push(name);
      continue;
    }
    await target.createFile(CHARACTERS_FOLDER, name, importedCharacterText(character.key, character.name));
    report.characters.push(name);
  }
  return report;
}
