import type { CssGroup, KeyframesRule } from '../../scene/sceneTypes';

/** The parts of a project text style that compiled scenes use. */
export interface CompilerTextStyle {
  key: string;
  font?: string;
  css?: string[];
  groups?: CssGroup[];
  animations?: KeyframesRule[];
}
