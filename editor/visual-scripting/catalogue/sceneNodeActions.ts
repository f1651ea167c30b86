// What Set Scene Node Property can do to a scene element, by the element's node type.
import { camelToTitle } from '../../story';

export interface SceneNodeAction {
  action: string;
  label: string;
  /** Node types it is offered for; null for every type. */
  targets: readonly string[] | null;
  /** The argument field's placeholder, for actions that take an argument. */
  argPlaceholder?: string;
  numeric?: boolean;
  /** An assignment of a number: without one there is nothing to assign. */
  needsArgument?: boolean;
  /** The statement for a target expression and the argument as code (absent: null). */
  statement(target: string, argument: string | null): string;
}

const call = (method: string) => (target: string) => `${target}.${method}();`;
const callWith = (method: string) => (target: string, argument: string | null) => `${target}.${method}(${argument ?? ''});`;
const assign = (member: string, value?: string) => (target: string, argument: string | null) =>
  `${target}.${member} = ${value ?? argument ?? '""'};`;

function row(action: string, targets: readonly string[] | null, statement: SceneNodeAction['statement'], extra: Partial<SceneNodeAction> = {}): SceneNodeAction {
  return { action, label: camelToTitle(action), targets, statement, ...extra };
}

const EVERY = null;
export const SET_SCENE_NODE_ACTIONS: readonly SceneNodeAction[] = [
  ...['hide', 'show', 'toggleVisibility', 'disableEvents', 'enableEvents'].map((action) => row(action, EVERY, call(action))),
  row('setState', EVERY, (target) => `${target}.setState();`),
  row('replaceChildren', EVERY, call('replaceChildren'), { label: 'Remove Child Nodes' }),
  ...['play', 'restart'].map((action) => row(action, ['animator'], callWith(action), { argPlaceholder: 'clip name' })),
  ...['pause', 'resume', 'stop'].map((action) => row(action, ['animator', 'particles'], call(action))),
  row('start', ['particles'], call('start')),
  row('burst', ['particles'], callWith('burst'), { argPlaceholder: 'count', numeric: true }),
  row('playVideo', ['video'], call('play')),
  row('pauseVideo', ['video'], call('pause')),
  row('setCurrentTime', ['video'], assign('currentTime'), { argPlaceholder: 'seconds', numeric: true, needsArgument: true }),
  row('setVolume', ['video'], assign('volume'), { argPlaceholder: '0.0–1.0', numeric: true, needsArgument: true }),
  row('mute', ['video'], assign('muted', 'true')),
  row('unmute', ['video'], assign('muted', 'false')),
  row('setValue', ['slider', 'textinput'], assign('value'), { argPlaceholder: 'value' }),
  ...['focus', 'blur'].map((action) => row(action, ['textinput'], call(action))),
  row('click', ['button'], call('click')),
  row('disable', ['button'], assign('disabled', 'true')),
  row('enable', ['button'], assign('disabled', 'false')),
  row('setSrc', ['image'], assign('src'), { argPlaceholder: 'image path' }),
  row('setText', ['text'], assign('textContent'), { argPlaceholder: 'text' }),
];

export function sceneNodeAction(action: string | undefined): SceneNodeAction | undefined {
  return SET_SCENE_NODE_ACTIONS.find((candidate) => candidate.action === action);
}

/** The actions offered for a target of this node type; for an unknown target, every action once. */
export function actionsForTarget(nodeType: string | null): SceneNodeAction[] {
  return SET_SCENE_NODE_ACTIONS.filter((candidate) => nodeType === null || candidate.targets === null || candidate.targets.includes(nodeType));
}

export const actionTakesArgument = (action: string | undefined) => sceneNodeAction(action)?.argPlaceholder !== undefined;
