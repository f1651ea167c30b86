export { slugifyNodeId } from './slugifyNodeId';
export { importStoryText } from './importStoryText';
export { importTwineHtml } from './importTwineHtml';
export { importTwee } from './importTwee';
export { importRenpy, importRenpyFile, renpyChapterName, type RenpyImport } from './importRenpy';
export type { RenpyCharacter } from './renpyScript';
export { characterFileBase, characterFileNames } from './characterFileName';
export { writeImportedChapter, writeRenpyImport, writeTwineImport, importedCharacterText, type StoryImportTarget, type StoryImportReport } from './writeStoryImport';
