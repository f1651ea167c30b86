// The picker rows of script nodes: what each button shows, the menus they open and the
// changes they make to the node. All texts are the graph editor's fixed English.
import { useProjectStore } from '../../project/store';
import type { SceneNode } from '../../scene/sceneTypes';
import { useContextMenu, type ContextMenuItem } from '../../shell/useContextMenu';
import { useDialog } from '../../shell/useDialog';
import {
  actionsForTarget, actionTakesArgument, LOG_LEVELS, REVEAL_EVENT_NAMES, sceneNodeAction,
} from '../catalogue';
import { ACTION_ARG_HANDLE, type ScriptDataType, type ScriptGraph, type ScriptGraphNode, type ScriptPort } from '../graph/scriptGraphTypes';
import { argumentNameProblem } from '../graph/scriptNames';
import {
  addFunctionArgument, removeLastFunctionArgument, setCallTarget, setStepperCount, stepperCount,
} from './graphEdits';
import {
  customFunctions, findSceneNode, sceneNodeOptions, sceneVarDefsOf, scriptVariableNames, targetWiring, variableValueType,
} from './pickerOptions';

export interface NodePickerSource {
  graph(): ScriptGraph;
  sceneRoot(): SceneNode;
}

const VARIABLE_TYPES = new Set(['getStoreVar', 'setStoreVar', 'getSceneVar', 'setSceneVar']);

export function useNodePickers(source: NodePickerSource) {
  const menu = useContextMenu();
  const dialogs = useDialog();
  const project = useProjectStore();

  const below = (event: MouseEvent, items: ContextMenuItem[], searchable = false) =>
    menu.openContextMenuBelow(event.currentTarget as Element, items, { searchable });

  /** A data port's type as drawn: a variable's value port takes the variable's type. */
  function portType(node: ScriptGraphNode, port: ScriptPort): ScriptDataType {
    if (port.id !== 'value' || !VARIABLE_TYPES.has(node.data.nodeType)) return port.dataType;
    return variableValueType(node, sceneVarDefsOf(source.sceneRoot()), project.variables);
  }

  function setLiteral(node: ScriptGraphNode, portId: string, value: string): void {
    node.data.literals[portId] = value;
  }

  function setField<K extends 'varName' | 'actionArg' | 'eventName'>(node: ScriptGraphNode, key: K, value: string): void {
    node.data[key] = value;
  }

  function setAwait(node: ScriptGraphNode, value: boolean): void {
    node.data.await = value;
  }

  function chooseVariable(node: ScriptGraphNode, name: string): void {
    node.data.varName = name;
    const type = variableValueType(node, sceneVarDefsOf(source.sceneRoot()), project.variables);
    for (const port of [...node.data.dataIn, ...node.data.dataOut]) if (port.id === 'value') port.dataType = type;
  }

  function openVariableMenu(node: ScriptGraphNode, event: MouseEvent): void {
    const names = node.data.nodeType === 'getScriptVar'
      ? scriptVariableNames(source.graph())
      : node.data.varScope === 'scene'
        ? sceneVarDefsOf(source.sceneRoot()).map((def) => def.key)
        : Object.keys(project.variables);
    below(event, names.map((name) => ({ label: name, checked: node.data.varName === name, action: () => chooseVariable(node, name) })));
  }

  const sceneNodeChoice = (node: ScriptGraphNode) => (node.data.targetId ? findSceneNode(source.sceneRoot(), node.data.targetId) : null);

  function openSceneNodeMenu(node: ScriptGraphNode, event: MouseEvent): void {
    below(event, sceneNodeOptions(source.sceneRoot()).map((option) => ({
      label: option.label,
      checked: node.data.targetId === option.id,
      action: () => { node.data.targetId = option.id; },
    })), true);
  }

  const target = (node: ScriptGraphNode) => targetWiring(source.graph(), node, source.sceneRoot());

  function targetText(node: ScriptGraphNode): { text: string; type: string | null } {
    const wiring = target(node);
    if (wiring.kind === 'unwired') return { text: 'Not wired', type: null };
    if (wiring.kind === 'connected') return { text: 'Connected', type: null };
    return { text: wiring.node?.name ?? 'Connected', type: wiring.node?.type ?? null };
  }

  function openActionMenu(node: ScriptGraphNode, event: MouseEvent): void {
    const wiring = target(node);
    const type = wiring.kind === 'sceneNode' ? wiring.node?.type ?? null : null;
    below(event, actionsForTarget(type).map((action) => ({
      label: action.label,
      checked: node.data.action === action.action,
      action: () => {
        node.data.action = action.action;
        node.data.stateName = '';
        node.data.actionArg = '';
        // The argument row goes with an action that takes none, and its wire with it.
        if (!actionTakesArgument(action.action)) {
          const graph = source.graph();
          graph.edges = graph.edges.filter((edge) => !(edge.target === node.id && edge.targetHandle === ACTION_ARG_HANDLE));
        }
      },
    })));
  }

  const actionLabel = (node: ScriptGraphNode) => sceneNodeAction(node.data.action)?.label ?? 'Select action…';
  const argPlaceholder = (node: ScriptGraphNode) => sceneNodeAction(node.data.action)?.argPlaceholder ?? '';

  function openStateMenu(node: ScriptGraphNode, event: MouseEvent): void {
    const wiring = target(node);
    const states = wiring.kind === 'sceneNode' && Array.isArray(wiring.node?.props?.states)
      ? (wiring.node.props.states as { name: string }[]).map((state) => state.name)
      : [];
    below(event, states.map((name) => ({ label: name, checked: node.data.stateName === name, action: () => { node.data.stateName = name; } })));
  }

  function functionName(node: ScriptGraphNode): string {
    return customFunctions(source.graph()).find((fn) => fn.id === node.data.targetFunctionId)?.data.label ?? 'Select function…';
  }

  function openFunctionMenu(node: ScriptGraphNode, event: MouseEvent): void {
    below(event, customFunctions(source.graph()).map((fn) => ({
      label: fn.data.label,
      checked: node.data.targetFunctionId === fn.id,
      action: () => setCallTarget(source.graph(), node, fn.id),
    })));
  }

  function openEventMenu(node: ScriptGraphNode, event: MouseEvent): void {
    below(event, [
      ...REVEAL_EVENT_NAMES.map((name) => ({ label: name, checked: node.data.eventName === name, action: () => { node.data.eventName = name; } })),
      { label: 'Custom…', dividerBefore: true, action: () => { node.data.eventName = ''; } },
    ]);
  }

  const isCustomEvent = (node: ScriptGraphNode) => !(REVEAL_EVENT_NAMES as readonly string[]).includes(node.data.eventName ?? '');

  const logLabel = (node: ScriptGraphNode) => LOG_LEVELS.find((level) => level.logType === (node.data.logType ?? 'log'))?.label ?? 'Log';

  function openLogMenu(node: ScriptGraphNode, event: MouseEvent): void {
    below(event, LOG_LEVELS.map((level) => ({ label: level.label, checked: node.data.logType === level.logType, action: () => { node.data.logType = level.logType; } })));
  }

  function step(node: ScriptGraphNode, by: 1 | -1): void {
    setStepperCount(source.graph(), node, stepperCount(node) + by);
  }

  async function addArgument(node: ScriptGraphNode): Promise<void> {
    const existing = (node.data.args ?? []).map((arg) => arg.name);
    const name = await dialogs.showPromptDialog('Argument Name', {
      placeholder: 'e.g. amount',
      allowEmpty: true,
      validate: (text) => argumentNameProblem(text, existing) ?? '',
    });
    if (name !== null) addFunctionArgument(source.graph(), node, name.trim());
  }

  const removeArgument = (node: ScriptGraphNode) => removeLastFunctionArgument(source.graph(), node);

  return {
    portType, setLiteral, setField, setAwait, openVariableMenu, sceneNodeChoice, openSceneNodeMenu, targetText, openActionMenu,
    actionLabel, argPlaceholder, actionTakesArgument, openStateMenu, functionName, openFunctionMenu, openEventMenu, isCustomEvent,
    logLabel, openLogMenu, step, stepperCount, addArgument, removeArgument,
  };
}

export type NodePickers = ReturnType<typeof useNodePickers>;
