import type { StorageBackend } from '../project/backends';

export type BuildTargetId = 'html-basic' | 'standalone-mac' | 'standalone-windows';

export interface BuildTarget {
  id: BuildTargetId;
  os: 'unknown' | 'macos' | 'windows';
  label: string;
  description: string;
  icon: string;
  available: boolean;
}

export const BUILD_TARGETS: readonly BuildTarget[] = [
  { id: 'html-basic', os: 'unknown', label: 'HTML Web hostable', description: 'Standalone web build - index.html + assets folder, ready to host anywhere', icon: '', available: true },
  { id: 'standalone-mac', os: 'macos', label: 'Mac App', description: 'Self-contained Mac app', icon: '', available: true },
  { id: 'standalone-windows', os: 'windows', label: 'Windows App', description: 'Self-contained Windows app - double-click to play', icon: '', available: true },
];

export type BuildLogLevel = 'step' | 'info' | 'warn' | 'error' | 'success';

export interface BuildLogEntry {
  level: BuildLogLevel;
  message: string;
  time: number;
}

/**
 * What a build reads the project through: the open project's storage backend (which
 * reads a folder the user granted through that folder's handle).
 */
export type BuildSource = Pick<StorageBackend, 'readFileBytes'>;

export interface BuildOptions {
  targetId: string;
  backend: BuildSource;
  projectName: string;
  onLog?: (entry: BuildLogEntry) => void;
  onProgress?: (percent: number) => void;
  previewMode?: boolean;
  includeSplashScreens?: boolean;
  startSceneOverride?: string;
}

export type BuildResult = { ok: true; zipBlob: Blob } | { ok: false; error: string };
