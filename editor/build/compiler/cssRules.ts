// Text shapes of the CSS that compiled scenes carry: rule blocks indented two tabs deep,
// declarations three.
import type { CssGroup, KeyframesRule, NodeState } from '../../scene/sceneTypes';
import { cssClass, stateToken } from '../../codeText';

/** Declaration lines as the author typed them: trimmed, ";" appended, empty ones dropped. */
export function declarationLines(css: unknown): string[] {
  if (!Array.isArray(css)) return [];
  return css
    .map((line) => String(line ?? '').trim())
    .filter((line) => line !== '')
    .map((line) => (line.endsWith(';') ? line : `${line};`));
}

export function ruleBlock(selector: string, declarations: string[]): string {
  return [`\t\t${selector} {`, ...declarations.map((d) => `\t\t\t${d}`), '\t\t}'].join('\n');
}

/** The extras that follow a rule: groups, keyframes and states, each as its own block. */
export function groupRules(baseSelector: string, groups: unknown): string[] {
  if (!Array.isArray(groups)) return [];
  return (groups as CssGroup[])
    .filter((g) => g && typeof g.selector === 'string' && g.selector !== '' && declarationLines(g.css).length > 0)
    .map((g) => ruleBlock(`${baseSelector}${g.selector}`, declarationLines(g.css)));
}

export function keyframesBlocks(animations: unknown): string[] {
  if (!Array.isArray(animations)) return [];
  return (animations as KeyframesRule[])
    .filter((a) => a && a.key && a.animation)
    .map((a) => [`\t\t@keyframes ${a.key} {`, a.animation, '\t\t}'].join('\n'));
}

/** The rules of the states of an element whose class is `className` (the state adds "--<name>"). */
export function stateRules(className: string, states: unknown): string[] {
  if (!Array.isArray(states)) return [];
  return (states as NodeState[])
    .filter((s) => s && s.name && declarationLines(s.css).length > 0)
    .map((s) => ruleBlock(`.${cssClass(`${className}--${stateToken(s.name)}`)}`, declarationLines(s.css)));
}
