// The windows of the frame's workspace: which editor a window entry shows, its title,
// size and placement, and how its close button closes it. File windows are chosen by
// their editor type, tool windows by their id.
import { loadBuildPanel } from '../../build/panel';
import { loadChapterEditor, loadCharactersManager, loadVariableManager } from '../../story';
import { defineAsyncComponent, type AsyncComponentLoader, type Component } from 'vue';
import { baseNameOf } from '../../project/fileTypes';
import type { OpenWindowEntry } from '../../project/projectWindows';
import type { MountPosition } from '../windows/windowGeometry';

/** "handle": the close button asks the editor's `beforeClose`; "closeWindow": it closes at once. */
export type WindowCloseMode = 'handle' | 'closeWindow';

export interface WindowRow {
  titleKey: string;
  width: number;
  height: number;
  placement: MountPosition | 'maximised';
  close: WindowCloseMode;
  /** Imported lazily (`defineAsyncComponent`), so an editor loads when its first window opens. */
  component: Component;
}

function row(titleKey: string, width: number, height: number, placement: WindowRow['placement'], close: WindowCloseMode, load: AsyncComponentLoader): WindowRow {
  return { titleKey: `projectEditor.windowTitle.${titleKey}`, width, height, placement, close, component: defineAsyncComponent(load) };
}

/** File windows by editor type. */
export const FILE_WINDOWS: Record<string, WindowRow> = {
  chapter: row('chapter', 900, 400, 'maximised', 'handle', () => loadChapterEditor()),
  scene: row('scene', 900, 400, 'maximised', 'handle', () => import('../../scene/window/sceneEditor.vue')),
  scene3d: row('scene3d', 900, 400, 'maximised', 'handle', () => import('../../scene3d/scene3dEditor.vue')),
  character: row('character', 500, 400, 'cascade', 'handle', () => loadCharactersManager()),
  audio: row('audio', 600, 360, 'cascade', 'closeWindow', () => import('../viewers/audioEditor.vue')),
  // The image viewer shows videos too: both rows import it.
  image: row('image', 600, 400, 'cascade', 'closeWindow', () => import('../viewers/ImageViewer.vue')),
  video: row('video', 600, 400, 'cascade', 'closeWindow', () => import('../viewers/ImageViewer.vue')),
  font: row('font', 640, 320, 'cascade', 'closeWindow', () => import('../viewers/fontViewer.vue')),
  text: row('text', 600, 480, 'cascade', 'handle', () => import('../viewers/textViewer.vue')),
};

/** Tool windows by their id. */
export const TOOL_WINDOWS: Record<string, WindowRow> = {
  styleEditor: row('styleManager', 500, 400, 'cascade', 'closeWindow', () => import('../../scene/styles/stylesManager.vue')),
  preferences: row('preferences', 620, 400, 'cascade', 'closeWindow', () => import('../preferences/preferences.vue')),
  projectSettings: row('projectSettings', 580, 480, 'cascade', 'handle', () => import('../../project/settings/projectSettings.vue')),
  buildManager: row('build', 680, 320, 'center', 'closeWindow', () => loadBuildPanel()),
  fontManager: row('fontManager', 520, 400, 'cascade', 'closeWindow', () => import('../../scene/fonts/fontsManager.vue')),
  variablesManager: row('variablesManager', 600, 400, 'cascade', 'closeWindow', () => loadVariableManager()),
};

function isToolEntry(entry: OpenWindowEntry): boolean {
  return entry.editorType === 'other';
}

/** The row of an open window, or null for an entry no window shows (an editor type without a window). */
export function windowRowFor(entry: OpenWindowEntry): WindowRow | null {
  const table = isToolEntry(entry) ? TOOL_WINDOWS : FILE_WINDOWS;
  const key = isToolEntry(entry) ? entry.id : entry.editorType;
  return Object.hasOwn(table, key) ? table[key] : null;
}

/** A file window's title is its type's text, " - " and the file name without its extension. */
export function windowTitle(entry: OpenWindowEntry, row: WindowRow, t: (key: string) => string): string {
  const typeText = t(row.titleKey);
  if (isToolEntry(entry)) return typeText;
  return `${typeText} - ${baseNameOf(entry.path[entry.path.length - 1] ?? '')}`;
}
