import type { UiMessages } from '../uiMessages';

const animationWindow: UiMessages = {
  trackActions: 'Actions de piste',
};

export default animationWindow;
