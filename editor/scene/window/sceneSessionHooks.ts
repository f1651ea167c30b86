// The edited scene belongs to the open project: unloading the project drops it, so opening
// the project again reads the file instead of bringing back edits from before.
import { onProjectUnload } from '../../project/store';
import { useSceneEditStore } from '../sceneEditStore';

let hooked = false;

export function dropSceneOnProjectUnload(): void {
  if (hooked) return;
  hooked = true;
  onProjectUnload(() => {
    const store = useSceneEditStore();
    store.beginLoad();
    void store.markSavedWhenCounted();
  });
}
