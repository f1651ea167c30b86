import type { UiMessages } from '../uiMessages';

const animationWindow: UiMessages = {
  trackActions: 'Spuraktionen',
};

export default animationWindow;
