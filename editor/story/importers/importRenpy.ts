// Reads a Ren'Py script into one chapter, a node per label, and the characters it defines.
import type { Chapter } from '../model';
import { gridPosition, importedChapter, importedNode, startIndex } from './importedChapter';
import { convertRenpyBody } from './renpyBody';
import { joinBodyLines, renpyCharacters, renpyLabels, type RenpyCharacter } from './renpyScript';
import { assignNodeIds } from './slugifyNodeId';

export interface RenpyImport {
  chapter: Chapter;
  characters: RenpyCharacter[];
}

export function importRenpy(text: string, chapterName: string): RenpyImport {
  const lines = text.split(/\r?\n/);
  const characters = renpyCharacters(lines);
  const labels = renpyLabels(lines);
  const { ids, idByName } = assignNodeIds(labels.map((label) => label.name));
  const context = { idByLabel: idByName, nameByKey: new Map(characters.map((character) => [character.key, character.name])) };
  const start = startIndex(labels, (label) => label.name === 'start');
  const nodes = labels.map((label, index) => {
    const body = convertRenpyBody(joinBodyLines(label.body), context);
    const connections: string[] = [];
    const brokenLinks: string[] = [];
    for (const targetLabel of body.targets) {
      const id = idByName.get(targetLabel);
      if (id === undefined) brokenLinks.push(targetLabel);
      else if (!connections.includes(id)) connections.push(id);
    }
    return importedNode({
      id: ids[index],
      ...gridPosition(index),
      content: body.lines.join('\n').trim(),
      connections,
      brokenLinks,
      tags: [],
    }, index === start);
  });
  return { chapter: importedChapter(chapterName, nodes), characters };
}

/** The chapter name of a script file: its name without ".rpy", "_" and "-" read as blanks. */
export function renpyChapterName(fileName: string): string {
  return fileName.replace(/\.rpy$/i, '').replace(/[_-]/g, ' ');
}

export function importRenpyFile(text: string, fileName: string): RenpyImport {
  return importRenpy(text, renpyChapterName(fileName));
}
