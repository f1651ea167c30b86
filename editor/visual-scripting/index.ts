export * from './graph/scriptGraphTypes';
export { ensureScriptGraph, repairScriptGraph } from './graph/ensureScriptGraph';
export { connectPorts, type ConnectResult, type PortRef } from './graph/connectPorts';
export {
  functionNameProblem, argumentNameProblem, scriptVariableNameProblem, revealEventNameProblem, usableFunctionProblem,
} from './graph/scriptNames';
export * from './catalogue';
export { compileScriptGraph, compileRevealHandler } from './compiler/compileScriptGraph';
export {
  compileChain, compileIndentedChain, resolveDataInput, literalExpression, createCompileContext,
} from './compiler/chainCompiler';
