// The project store: the open project, its file operations and the hooks run when it closes.
export { createFileOperations } from './projectFileOperations';
export { useProjectStore } from './projectStore';
export { notifyProjectUnloaded, onProjectUnload } from './projectUnloadHooks';
export { createUndoStack } from './undoStack';
