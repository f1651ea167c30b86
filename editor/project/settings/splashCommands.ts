// The splash list's command table: the "insert built-in" button's menu of built-in splash scenes.
import type { Command, CommandContext } from '../../shell/commandTable';

export interface SplashInsertActions extends CommandContext {
  insertKorvel(): void;
}

export const SPLASH_INSERT_MENU: readonly Command<SplashInsertActions>[] = [
  { id: 'insertKorvelSplash', labelKey: 'projectSettings.splash.korvel', run: (a) => a.insertKorvel() },
];
