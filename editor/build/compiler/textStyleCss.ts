import type { CssGroup, KeyframesRule } from '../../scene/sceneTypes';
import type { CompilerTextStyle } from './compilerTypes';

/** The game stylesheet's rules for one text style; empty when it declares nothing. */
export function styleToCss(style: CompilerTextStyle): string {
  const selector = style.key === 'base' ? '#app' : `.style-${style.key}`;
  const declarations: string[] = [];
  if (style.key !== 'base') declarations.push('display: inline-block');
  if (style.font) declarations.push(`font-family: '${style.font}', serif`);
  declarations.push(...(style.css ?? []));
  const lines: string[] = [];
  if (declarations.length > 0) lines.push(`${selector} { ${declarations.join('; ')}; }`);
  for (const group of (style.groups ?? []) as CssGroup[]) {
    if (group?.selector && Array.isArray(group.css) && group.css.length > 0) lines.push(`${selector}${group.selector} { ${group.css.join('; ')}; }`);
  }
  for (const animation of (style.animations ?? []) as KeyframesRule[]) {
    if (animation?.key && animation.animation) lines.push(`@keyframes ${animation.key} { ${animation.animation} }`);
  }
  return lines.join('\n');
}
