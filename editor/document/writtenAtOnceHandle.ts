// The window handle of an editor whose every change is written at once: nothing waits to be
// saved, so closing never asks.
import type { EditorWindowHandle } from '../shell/windows/editorWindowHandle';

export function writtenAtOnceHandle(closeWindow: () => void): EditorWindowHandle {
  return {
    save: async () => {},
    beforeClose: async () => {
      closeWindow();
      return true;
    },
    isDirty: () => false,
  };
}
