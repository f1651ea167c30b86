import type { UiMessages } from '../uiMessages';

const fontsManager: UiMessages = {
  tabInstalled: 'インストール済み',
  tabDownload: 'フォントをダウンロード',
  previewLabel: 'プレビュー',
  noFonts: 'インストール済みのフォントはありません',
  noFontsHint: '「フォントをダウンロード」タブからダウンロードするか、フォントファイルを次の場所にコピーしてください:',
  searchPlaceholder: 'フォントを検索…',
  filterAll: 'すべて',
  filterSansSerif: 'サンセリフ',
  filterSerif: 'セリフ',
  filterDisplay: 'ディスプレイ',
  filterHandwriting: '手書き',
  filterMonospace: '等幅',
  downloading: 'ダウンロード中…',
  installedTag: '✓ インストール済み',
  download: 'ダウンロード',
  noFontsMatch: '「{query}」に一致するフォントはありません',
  category: 'カテゴリー',
};

export default fontsManager;
