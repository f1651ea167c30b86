// What a desktop target puts beside its game: the player program fetched from the
// editor's own files and the files that start it, one row per target.
import { macReadme, PLAY_COMMAND, windowsReadme } from './buildMeta';
import { isPlayerProgram, type PlayerSystem } from './playerProgram';

export const MAC_PLAYER_PATH = '/runtime-shells/mac/KorvelPlayer';
export const WINDOWS_PLAYER_PATH = '/runtime-shells/windows/KorvelPlayer.exe';

/** A file at the archive's root. */
export interface RootFile {
  path: string;
  data: string | Uint8Array;
  executable?: boolean;
}

export interface DesktopPackaging {
  step: string;
  system: PlayerSystem;
  /** The system as the missing-player message names it. */
  systemName: string;
  playerPath: string;
  /** The root files in the order the archive stores them. */
  rootFiles(player: Uint8Array, shellConfig: string, projectName: string): RootFile[];
}

export const DESKTOP_PACKAGING: Readonly<Record<string, DesktopPackaging>> = {
  'standalone-mac': {
    step: '── Packaging standalone Mac shell ──',
    system: 'mac',
    systemName: 'Mac',
    playerPath: MAC_PLAYER_PATH,
    rootFiles: (player, shellConfig, projectName) => [
      { path: 'KorvelPlayer', data: player, executable: true },
      { path: 'shell.config.json', data: shellConfig },
      { path: 'Play.command', data: PLAY_COMMAND, executable: true },
      { path: 'README.txt', data: macReadme(projectName) },
    ],
  },
  'standalone-windows': {
    step: '── Packaging standalone Windows shell ──',
    system: 'windows',
    systemName: 'Windows',
    playerPath: WINDOWS_PLAYER_PATH,
    rootFiles: (player, shellConfig, projectName) => [
      { path: 'KorvelPlayer.exe', data: player, executable: true },
      { path: 'shell.config.json', data: shellConfig },
      { path: 'README.txt', data: windowsReadme(projectName) },
    ],
  },
};

/** The packaging of a desktop target; undefined for the web layout. */
export function desktopPackaging(targetId: string): DesktopPackaging | undefined {
  return Object.hasOwn(DESKTOP_PACKAGING, targetId) ? DESKTOP_PACKAGING[targetId] : undefined;
}

export function missingPlayerMessage(packaging: DesktopPackaging): string {
  return `Standalone ${packaging.systemName} shell binary not found at ${packaging.playerPath} - build it first (see game-shell/README.md)`;
}

/** The player's bytes as served, or null when what was served is no player of that system. */
export async function servedPlayer(packaging: DesktopPackaging, fetchEditorFile: (path: string) => Promise<Blob | null>): Promise<Uint8Array | null> {
  const blob = await fetchEditorFile(packaging.playerPath).catch(() => null);
  if (!blob) return null;
  const bytes = new Uint8Array(await blob.arrayBuffer());
  return isPlayerProgram(bytes, blob.type, packaging.system) ? bytes : null;
}
