import type { UiMessages } from '../uiMessages';

const storyPreview: UiMessages = {
  stopStory: 'ストーリーを停止',
  rewindStory: 'ストーリーを巻き戻す',
  replayPage: 'ページを再生し直す',
  jumpToEnd: '最後へジャンプ',
  awaitingClick: 'クリック待ち',
};

export default storyPreview;
