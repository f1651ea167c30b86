// A build worker: answers scene, minify and compress tasks one at a time, in the order sent.
import { runBuildTask, type BuildTaskRequest } from './buildTasks';

interface WorkerScope {
  onmessage: ((event: MessageEvent<BuildTaskRequest>) => void) | null;
  postMessage(message: unknown, transfer: Transferable[]): void;
}

const scope = self as unknown as WorkerScope;
let queue = Promise.resolve();

scope.onmessage = (event: MessageEvent<BuildTaskRequest>) => {
  queue = queue.then(async () => {
    const reply = await runBuildTask(event.data);
    const scene = reply.ok ? reply.scene : undefined;
    const entry = reply.ok ? reply.entry ?? (scene && 'entry' in scene ? scene.entry : undefined) : undefined;
    const transfer = entry ? [entry.data.buffer as ArrayBuffer] : [];
    scope.postMessage(reply, transfer);
  });
};
