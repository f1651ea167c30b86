// The build pipeline: reads a project, compiles its scenes in workers and writes the game archive.
export { bootTokens } from './bootTokens';
export { MAC_PLAYER_PATH, buildGame, defaultBuildEnvironment, prepareBuild } from './buildGame';
export type { BuildEnvironment } from './buildGame';
export { TEMPLATE_TOKEN_NAMES, escapeHtml, escapeScriptString, fillTemplateText } from './templateFill';
export type { FilledTemplate, TemplateTokenName, TemplateTokens } from './templateFill';
export { inThreadTasks } from './workers/buildTasks';
export type { BuildTasks } from './workers/buildTasks';
export { BuildWorkerPool, buildWorkerCount, createBuildWorker } from './workers/workerPool';
