// The node editor's toolbar: its groups, each button's tip and what it inserts. Buttons that
// open a menu (text styles, scenes, characters, variables) are named by `menu`.
import type { IconName } from '../../shell/widgets';
import type { MarkupInsert } from './markupInsert';

export type ToolbarGroupId = 'format' | 'actions' | 'audio' | 'logic' | 'other';
export type ToolbarMenu = 'styles' | 'scenes' | 'characters' | 'variables';

export interface ToolbarButton {
  /** A UI text key, or a fixed text when `fixedTip` is set. */
  tip: string;
  fixedTip?: boolean;
  /** What the button shows: an icon, or a short markup sign where the sign says it best. */
  face: { icon: IconName } | { text: string };
  insert?: MarkupInsert;
  menu?: ToolbarMenu;
}

export interface ToolbarGroup {
  id: ToolbarGroupId;
  /** A UI text key, or the fixed label "Audio". */
  label: string;
  fixedLabel?: boolean;
  setting: string;
  settingDefault: boolean;
  buttons: ToolbarButton[];
}

const word = (template: string): MarkupInsert => ({ template, take: 'word' });
const none = (template: string): MarkupInsert => ({ template, take: 'none' });

export const TOOLBAR_GROUPS: readonly ToolbarGroup[] = [
  {
    id: 'format', label: 'nodeEditor.formatLabel', setting: 'nodeEditor_showStyleButtons', settingDefault: true,
    buttons: [
      { tip: 'nodeEditor.insertLink', face: { icon: 'link' }, insert: word('<link ~passage_id~>Link Text</link>') },
      { tip: 'nodeEditor.addTextStyle', face: { text: 'A' }, menu: 'styles' },
    ],
  },
  {
    id: 'actions', label: 'nodeEditor.actionsLabel', setting: 'nodeEditor_showActionButtons', settingDefault: true,
    buttons: [
      { tip: 'Insert AutoLink', fixedTip: true, face: { icon: 'autoLink' }, insert: word('[AutoLink(~node_id~)]') },
      { tip: 'nodeEditor.insertLinkOption', face: { icon: 'linkOption' }, insert: word('[LinkOption(~node_id~,Option Text)]') },
      { tip: 'nodeEditor.insertPause', face: { icon: 'pause' }, insert: none('[Pause(~1~)]') },
      { tip: 'nodeEditor.changeTextSpeed', face: { icon: 'speed' }, insert: none('[TextSpeed(~1~)]') },
      { tip: 'nodeEditor.awaitClick', face: { icon: 'awaitClick' }, insert: none('[AwaitClick()]') },
      { tip: 'nodeEditor.awaitClickClear', face: { icon: 'awaitClickClear' }, insert: none('[AwaitClickClear()]') },
      { tip: 'Switch Scene', fixedTip: true, face: { icon: 'scene' }, menu: 'scenes' },
      { tip: 'nodeEditor.triggerEvent', face: { icon: 'zap' }, insert: word('[~Event~()]') },
      { tip: 'nodeEditor.changeCharacter', face: { icon: 'smile' }, menu: 'characters' },
    ],
  },
  {
    id: 'audio', label: 'Audio', fixedLabel: true, setting: 'nodeEditor_showAudioButtons', settingDefault: false,
    buttons: [
      { tip: 'nodeEditor.playVoice', face: { icon: 'voice' }, insert: word('[Voice(~sound_key~)]\n') },
      { tip: 'nodeEditor.playMusic', face: { icon: 'music' }, insert: word('[Music(~sound_key~)]\n') },
      { tip: 'nodeEditor.playAmbient', face: { icon: 'ambient' }, insert: word('[Ambient(~sound_key~)]\n') },
      { tip: 'nodeEditor.playSFX', face: { icon: 'sfx' }, insert: word('[SFX(~sound_key~)]\n') },
      { tip: 'nodeEditor.stopAmbient', face: { icon: 'stopAmbient' }, insert: word('[StopAmbient(~sound_key~)]\n') },
      { tip: 'nodeEditor.stopMusic', face: { icon: 'stopMusic' }, insert: word('[StopMusic(~sound_key~)]\n') },
    ],
  },
  {
    id: 'logic', label: 'nodeEditor.logicLabel', setting: 'nodeEditor_showLogicButtons', settingDefault: false,
    buttons: [
      { tip: 'nodeEditor.loop', face: { icon: 'loop' }, insert: { template: '{for ($i in 3)\n~looped item~\n}\n', take: 'line', raw: true, selectBefore: 1 } },
      { tip: 'nodeEditor.printVariable', face: { icon: 'print' }, insert: none('{print($~test~)}') },
      { tip: 'nodeEditor.setVariable', face: { icon: 'setVariable' }, insert: none('{set($~test~, value)}') },
      { tip: 'nodeEditor.insertVariable', face: { text: '$' }, menu: 'variables' },
      { tip: 'nodeEditor.condition', face: { text: '?' }, insert: { template: '{if(true)\n~content~\n}', take: 'line', raw: true } },
      { tip: 'nodeEditor.log', face: { icon: 'log' }, insert: word('{log(~Logged Text~)}') },
    ],
  },
  {
    id: 'other', label: 'nodeEditor.otherLabel', setting: 'nodeEditor_showOtherButtons', settingDefault: true,
    buttons: [
      { tip: 'nodeEditor.comment', face: { text: '/*' }, insert: { template: '/*~Comment Text~*/', take: 'line', raw: true } },
    ],
  },
];

/** The SwitchScene command of a scene file's name. */
export function switchSceneInsert(sceneName: string): MarkupInsert {
  return none(`[SwitchScene(${sceneName.toLowerCase().replace(/ /g, '_')})]`);
}

export interface CharacterRecord { name: string; key: string; variants: string[] }

export interface CharacterMenuEntry { label: string; insert?: string; children?: CharacterMenuEntry[] }

const capitalise = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

/** The character menu's entries after None: each character, with a submenu when it has variants. */
export function characterMenuEntries(characters: readonly CharacterRecord[], labels: { none: string; default: string; unset: string }): CharacterMenuEntry[] {
  return [
    { label: labels.none, insert: '[SetCharacter()]\n' },
    ...characters.map((character) => (character.variants.length === 0
      ? { label: character.name, insert: `[SetCharacter(${character.key})]\n` }
      : {
        label: character.name,
        children: [
          { label: labels.default, insert: `[SetCharacter(${character.key})]\n` },
          ...character.variants.map((variant) => ({ label: capitalise(variant), insert: `[SetCharacter(${character.key},variant=${variant})]\n` })),
          { label: labels.unset, insert: `[UnsetCharacter(${character.key})]\n` },
        ],
      })),
  ];
}

export { capitalise };
