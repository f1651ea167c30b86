import type { UiMessages } from '../uiMessages';

const buildManager: UiMessages = {
  output: '出力',
  buildMode: 'ビルドモード',
  prod: '本番',
  dev: '開発',
  devHint: '開発モードでは圧縮とアセット処理を省略します',
  minifyOutput: '出力を圧縮',
  build: 'ビルド',
  buildSettings: 'ビルド設定',
  openSettings: '設定を開く',
  buildTarget: 'ビルドターゲット',
  buildProject: 'プロジェクトをビルド',
  building: 'ビルド中…',
  downloadZip: 'ZIP をダウンロード',
  done: '完了',
  buildLog: 'ビルドログ',
  noLogEntries: 'ログはまだありません。',
  copyLog: 'ログをコピー',
  noProjectOpen: 'プロジェクトが開かれていません。',
  buildFailed: 'ビルドに失敗しました。',
};

export default buildManager;
