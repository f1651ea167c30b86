// The import commands of the frame's Import menu and of the file manager: choose a file,
// convert it, write the chapter (and a script's characters) and tell the author what
// was written. A failed write ends the command and is shown.
import { joinProjectPath } from '../../project/projectPath';
import { useProjectStore } from '../../project/store';
import { chooseFiles } from '../../shell/fileChooser';
import { i18n } from '../../shell/i18n';
import { useDialog } from '../../shell/useDialog';
import { importRenpyFile } from './importRenpy';
import { importStoryText } from './importStoryText';
import { writeRenpyImport, writeTwineImport, type StoryImportReport, type StoryImportTarget } from './writeStoryImport';

export const TWINE_FILE_ACCEPT = '.html,.twee,.tw,.txt';
export const TWINE_PROJECT_ACCEPT = '.twee';
export const RENPY_ACCEPT = '.rpy';

const lowerName = (file: File) => file.name.toLowerCase();

/** True for the uploads that are converted into a chapter instead of being stored. */
export function isStoryUpload(file: File): boolean {
  return /\.(twee|tw|rpy)$/.test(lowerName(file));
}

function projectTarget(): StoryImportTarget {
  const project = useProjectStore();
  return {
    fileExists: async (path) => (await project.activeBackend?.fileExists(path)) ?? false,
    createFile: (folder, name, text) => project.createFile(folder, name, text),
  };
}

/** The short message naming what an import wrote and what it kept. */
export function storyImportMessage(report: StoryImportReport, t: (key: string, values?: Record<string, unknown>) => string): string {
  const lines = [t('fileManager.storyImport.wroteChapter', { path: joinProjectPath(report.chapterPath) })];
  if (report.characters.length > 0) lines.push(t('fileManager.storyImport.wroteCharacters', { names: report.characters.join(', ') }));
  if (report.keptCharacters.length > 0) lines.push(t('fileManager.storyImport.keptCharacters', { names: report.keptCharacters.join(', ') }));
  return lines.join(' ');
}

/** Imports one story file: a ".rpy" as a script, anything else as Twine HTML or Twee. */
export async function importStoryFile(file: File): Promise<void> {
  const { t } = i18n.global;
  const dialog = useDialog();
  try {
    const text = await file.text();
    const target = projectTarget();
    const report = lowerName(file).endsWith('.rpy')
      ? await writeRenpyImport(target, importRenpyFile(text, file.name))
      : await writeTwineImport(target, importStoryText(text));
    await dialog.showOpenDialog({
      title: t('fileManager.storyImport.doneTitle'),
      message: storyImportMessage(report, t),
      variant: 'info',
      actions: [{ label: 'OK', variant: 'primary', action: () => undefined }],
    });
  } catch (error) {
    console.error('storyImport: importing', file.name, 'failed:', error);
    await dialog.showErrorDialog(t('fileManager.storyImport.failedTitle'), error instanceof Error ? error.message : String(error));
  }
}

/** Asks for one file with `accept` and imports it; nothing when none is chosen. */
export async function chooseAndImportStory(accept: string): Promise<void> {
  const [file] = await chooseFiles({ accept });
  if (file) await importStoryFile(file);
}
