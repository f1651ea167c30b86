import { escapeHtml, type TemplateTokens } from './templateFill';

export interface BootOrder {
  /** The start scene's key. */
  start: string;
  /** Splash scene keys in boot order (a key may repeat). */
  splash: readonly string[];
  /** Splash scene key to auto-advance seconds. */
  autoAdvance: Readonly<Record<string, number>>;
  /** The scenes the page loads up front, in compile order; the others load on demand. */
  eager: readonly string[];
}

/** The five tokens that tell the game which scenes to load and in which order to play them. */
export function bootTokens(order: BootOrder): TemplateTokens {
  return {
    SPLASH_SCENES_STACK: JSON.stringify(order.splash),
    FIRST_SCENE: JSON.stringify(order.start),
    SPLASH_AUTO_ADVANCE: JSON.stringify(order.autoAdvance),
    SCENE_LIST: order.eager.map((key) => `<script src="assets/scenes/${escapeHtml(encodeURIComponent(key))}.js"></script>`).join('\n'),
    SCENE_REGISTRY: order.eager.map((key) => `SceneManager.Register(${JSON.stringify(key)}, scenes[${JSON.stringify(key)}])`).join('\n'),
  };
}
