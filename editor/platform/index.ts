// The one module that knows about the desktop host. Every other module imports
// from here, so the rest of the editor runs unchanged in a plain browser.
export { isDesktopApp, invoke } from './bridge';
export { hostTheme, setHostTheme } from './appearance';
export * as fs from './fs';
export * as path from './path';
export * as dialog from './dialog';
export * as windows from './windows';
export * as opener from './opener';
export { detectOs } from './detectOs';
export type { HostFileStatus } from './fs';
