import type { UiMessages } from '../uiMessages';

const animationWindow: UiMessages = {
  trackActions: 'Track Actions',
};

export default animationWindow;
