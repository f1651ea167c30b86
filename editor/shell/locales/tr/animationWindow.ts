import type { UiMessages } from '../uiMessages';

const animationWindow: UiMessages = {
  trackActions: 'İz Eylemleri',
};

export default animationWindow;
