// Reveal and Utility: the story text engine, and logging.
import { jsonCode } from '../../codeText';
import { commentLine, compileNext, generatedName } from '../compiler/chainCompiler';
import { revealEventNameProblem } from '../graph/scriptNames';
import type { ScriptGraphNode, ScriptLogType } from '../graph/scriptGraphTypes';
import { data, defineNodes, exec, STATEMENT } from './defineNodes';
import { literal, port } from './ports';
import type { ScriptCompileContext } from '../compiler/compileContext';

export const REVEAL_EVENT_NAMES = ['SetCharacter', 'UnsetCharacter', 'UnsetCharacterAll', 'SectionStart', 'WaitingForClick'] as const;

export const LOG_LEVELS: readonly { logType: ScriptLogType; label: string }[] = [
  { logType: 'log', label: 'Log' }, { logType: 'logWarning', label: 'Warning' }, { logType: 'logError', label: 'Error' },
];

/** The event a Register Reveal Event node handles, or null when it has none that fits a method name. */
export function registeredEventName(node: ScriptGraphNode): string | null {
  const name = node.data.eventName ?? '';
  return name !== '' && revealEventNameProblem(name) === null ? name : null;
}

/** The parameter of the handler method, the event record the Revealer passes. */
export function revealHandlerParameter(context: ScriptCompileContext, node: ScriptGraphNode): string {
  return generatedName(context, node, 'e');
}

export const unregisterLine = (eventName: string) => `Revealer.Unregister(${jsonCode(eventName)}, this._on${eventName});`;

export const REVEAL_NODES = defineNodes('Reveal', [
  {
    type: 'revealNode', label: 'Reveal Node', ...STATEMENT, dataIn: [literal('nodeId', 'string')],
    description: 'Reveals a node of the current chapter by its id.',
    compile: exec((input) => `Revealer.RevealNode(${input('nodeId')});`),
  },
  {
    type: 'startRevealChapterByPath', label: 'Start Reveal Chapter By Path', ...STATEMENT, dataIn: [literal('path', 'string')],
    description: 'Loads a chapter from a path and reveals its start node.',
    compile: exec((input) => `await Revealer.StartRevealChapterByPath(${input('path')});`),
  },
  {
    type: 'startRevealChapterById', label: 'Start Reveal Chapter By ID', ...STATEMENT, dataIn: [literal('id', 'string')],
    description: 'Loads a chapter by its asset key and reveals its start node.',
    compile: exec((input) => `await Revealer.StartRevealChapterByID(${input('id')});`),
  },
  {
    type: 'pauseReveal', label: 'Pause Reveal', ...STATEMENT,
    description: 'Holds the text being revealed where it is.',
    compile: exec(() => 'Revealer.Pause();'),
  },
  {
    type: 'unpauseReveal', label: 'Unpause Reveal', ...STATEMENT,
    description: 'Lets held text go on revealing.',
    compile: exec(() => 'Revealer.Unpause();'),
  },
  {
    type: 'isRevealPaused', label: 'Is Reveal Paused', dataOut: [port('result', 'boolean')],
    description: 'Tells whether the reveal is held.',
    compile: data(() => 'Revealer.IsPaused()'),
  },
  {
    type: 'tokenise', label: 'Tokenise', dataIn: [literal('source', 'string')], dataOut: [port('result', 'any')],
    description: 'Splits story markup into the tokens the Revealer plays.',
    compile: data((input) => `Revealer.Tokenise(${input('source')})`),
  },
  {
    type: 'registerRevealEvent', label: 'Register Reveal Event', ...STATEMENT,
    dataOut: [port('args', 'array'), port('kwargs', 'any')],
    pickerRows: (nodeData) => ({ rows: (REVEAL_EVENT_NAMES as readonly string[]).includes(nodeData.eventName ?? '') ? 1 : 2 }),
    defaultData: () => ({ eventName: '' }),
    description: 'Registers an on<Event> handler for when the Revealer raises that event - whatever\'s wired to "out" becomes the handler body, compiled separately, with the event\'s args/kwargs available here.',
    compile: {
      compileExec: (node, context) => {
        const name = registeredEventName(node);
        if (name === null) {
          // No handler can be named after it: the chain runs in place, and nothing is registered.
          const typed = node.data.eventName ?? '';
          return (typed === '' ? '' : commentLine(`${node.data.label}: "${typed}" is not a usable event name`)) + compileNext(context, node);
        }
        if (!context.pendingRegisterNodes.includes(node)) context.pendingRegisterNodes.push(node);
        return `this._on${name} = this.on${name}.bind(this);\nRevealer.Register(${jsonCode(name)}, this._on${name});\n`;
      },
      compileData: (node, outputId, context) => {
        if (outputId !== 'args' && outputId !== 'kwargs') return undefined;
        return `${revealHandlerParameter(context, node)}.${outputId}`;
      },
    },
  },
]);

export const UTILITY_NODES = defineNodes('Utility', [
  {
    type: 'utilLog', label: 'Log', ...STATEMENT, dataIn: [literal('message', 'any')],
    pickerRows: () => ({ rows: 1 }),
    defaultData: () => ({ logType: 'log' }),
    description: 'Writes a message to the game\'s console at the chosen level.',
    compile: exec((input, node) => {
      const level = LOG_LEVELS.find((candidate) => candidate.logType === node.data.logType)?.logType ?? 'log';
      return `${level}(${input('message')});`;
    }),
  },
]);
