// The scene compiler: turns a scene document into the runtime script and stylesheet.
export { commentText, cssClass, cssNumber, cssUrl, identifierSafe, isIdentifier, jsString, jsonCode, memberAccess, protoSafeJson, stateToken } from '../../codeText';
export { stateRules } from './cssRules';
export { textDeclarations } from './nodeCss';
export { compileScene } from './sceneCompiler';
export { checkSceneScriptSyntax } from './sceneScriptSyntax';
