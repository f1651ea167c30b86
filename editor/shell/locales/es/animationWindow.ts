import type { UiMessages } from '../uiMessages';

const animationWindow: UiMessages = {
  trackActions: 'Acciones de pista',
};

export default animationWindow;
