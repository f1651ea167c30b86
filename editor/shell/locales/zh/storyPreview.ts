import type { UiMessages } from '../uiMessages';

const storyPreview: UiMessages = {
  stopStory: '停止故事',
  rewindStory: '倒回故事',
  replayPage: '重播本页',
  jumpToEnd: '跳到结尾',
  awaitingClick: '等待点击',
};

export default storyPreview;
