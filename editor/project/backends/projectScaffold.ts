// The files of a new empty project. Browser backends and the desktop write slightly
// different first versions; both forms are here so they stay side by side.
import { toDocumentJson } from '../documentJson';
import { newProjectId, type ProjectSettings } from '../projectSettings';
import { newProjectStyles } from '../projectRecords';

/** One step of laying out a new project: make a folder, or write a file. */
export type ScaffoldStep = { kind: 'folder'; path: string[] } | { kind: 'file'; path: string[]; text: string };

const folder = (...path: string[]): ScaffoldStep => ({ kind: 'folder', path });
const file = (path: string[], text: string): ScaffoldStep => ({ kind: 'file', path, text });

const startNode = { id: 'start', x: 0, y: 0, isStartNode: true, content: 'This is the beginning', brokenLinks: [] };
const contentFolders = ['scenes', 'characters', 'images', 'chapters'];
const audioFolders = ['sfx', 'music', 'ambient', 'voice'];

/** A new project in a browser folder: compact JSON, with the default splash list. */
export function browserScaffold(name: string, now: number = Date.now()): ScaffoldStep[] {
  const chapter = { name: 'First chapter', description: '', nodes: [startNode], id: '', groups: [], tags: [] };
  const settings: ProjectSettings = { name, id: newProjectId(), created: now, 'build.splashScreens': [{ builtin: 'korvel', autoAdvanceSeconds: 4 }] };
  return [
    folder('assets'),
    ...contentFolders.map((name) => folder('assets', name)),
    file(['assets', 'chapters', 'first_chapter.kvcp'], JSON.stringify(chapter)),
    folder('assets', 'audio'),
    ...audioFolders.map((name) => folder('assets', 'audio', name)),
    file(['project.json'], JSON.stringify(settings)),
    file(['styles.json'], JSON.stringify(newProjectStyles())),
  ];
}

/** A new project on the desktop: documents indented by two spaces, no splash list yet. */
export function desktopScaffold(name: string, now: number = Date.now()): ScaffoldStep[] {
  const chapter = { id: 'first_chapter', name: 'First chapter', description: '', nodes: [startNode], tags: [] };
  const settings: ProjectSettings = { name, id: newProjectId(), created: now };
  return [
    ...contentFolders.map((name) => folder('assets', name)),
    ...audioFolders.map((name) => folder('assets', 'audio', name)),
    file(['project.json'], toDocumentJson(settings)),
    file(['styles.json'], toDocumentJson(newProjectStyles())),
    file(['assets', 'chapters', 'first_chapter.kvcp'], toDocumentJson(chapter)),
  ];
}
