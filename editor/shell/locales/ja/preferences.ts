import type { UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  windowTitle: '環境設定',
  tabs: { editor: 'エディター', theme: 'テーマ', language: '言語', about: '情報' },
  editor: { behaviour: 'エディターの動作' },
  chapterEditor: { title: 'チャプターエディター', showZoom: 'ズームコントロールを表示', showMinimap: 'ミニマップを表示' },
  fileManager: { title: 'ファイルマネージャー', showRootButton: 'ルートボタンを表示' },
  gamePreview: {
    title: 'ゲームプレビュー',
    windowMode: 'ウィンドウモード',
    popup: '別ウィンドウ',
    embedded: '埋め込み',
    itchLockedHint: 'itch.io のページ内では、プレビューは常に埋め込みで再生されます。',
  },
  theme: {
    colourScheme: 'カラースキーム',
    theme: 'テーマ',
    dark: 'ダーク',
    light: 'ライト',
    focusMode: '集中モード',
    focusBackground: '背景',
    focusTextColour: '文字色',
    focusFont: 'フォント',
    focusFontDefault: 'デフォルト',
    focusFontSystemFonts: 'システムフォント',
    focusFontInstalled: 'インストール済み',
    focusFontSize: 'フォントサイズ',
    focusLineHeight: '行の高さ',
    preview: 'プレビュー',
    sample: '港沿いの灯りがひとつ、またひとつとともっていった。マラは窓からそれを数えていた。膝の上には封を切っていない手紙。船が待つのは潮なのか、それとも自分なのかと考えながら。',
  },
  language: { localisation: 'ローカライズ', language: '言語' },
  about: {
    application: 'アプリケーション',
    tagline: 'ビジュアルノベル & インタラクティブストーリーエディター',
    version: 'v{v}',
    buildDate: 'ビルド日: {date}',
    credits: 'クレジット',
    storageUsed: '使用中のストレージ',
    calculating: '計算中…',
    unknown: '不明',
    links: { website: 'ウェブサイト', wiki: 'Wiki', bluesky: 'Bluesky', discord: 'Discord', itch: 'itch.io' },
    roles: {
      development: 'デザインと開発',
      codeEditor: 'コードエディター',
      waveform: 'オーディオ波形',
      framework: 'UI フレームワーク',
    },
  },
};

export default preferences;
