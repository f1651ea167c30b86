// The scene compiler: turns a scene document into the runtime script and stylesheet.
export { stateRules } from './cssRules';
export { textDeclarations } from './nodeCss';
export { compileScene } from './sceneCompiler';
export type { CompilerTextStyle } from './compilerTypes';
export { styleToCss } from './textStyleCss';
