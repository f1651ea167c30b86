import type { UiMessages } from '../uiMessages';

const animationWindow: UiMessages = {
  trackActions: 'トラックの操作',
};

export default animationWindow;
