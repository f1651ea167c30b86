import type { UiMessages } from '../uiMessages';

const animationWindow: UiMessages = {
  trackActions: '轨道操作',
};

export default animationWindow;
