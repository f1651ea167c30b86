import type { UiMessages } from '../uiMessages';

const menu: UiMessages = {
  fileBrowser: 'ファイルブラウザー',
  animationWindow: 'アニメーションウィンドウ',
  stylesManager: 'スタイルマネージャー',
  fontManager: 'フォントマネージャー',
  variablesManager: '変数マネージャー',
  import: 'インポート',
  korvelPack: 'Korvel パック',
  twineFile: 'Twine ファイル',
  renpyScript: 'RenPy スクリプト',
  export: 'エクスポート',
  exportProject: 'プロジェクトをエクスポート',
  projectSettings: 'プロジェクト設定',
  preferences: '環境設定',
  build: 'ビルド',
  closeProject: 'プロジェクトを閉じる',
};

export default menu;
