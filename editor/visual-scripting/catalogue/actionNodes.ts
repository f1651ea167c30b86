// Actions: music, scenes and characters.
import { data, defineNodes, exec, STATEMENT } from './defineNodes';
import { literal, port } from './ports';

const result = [port('result', 'any')];

export const ACTION_NODES = defineNodes('Actions', [
  {
    type: 'playMusic', label: 'Play Music', ...STATEMENT, dataIn: [literal('key', 'string')],
    description: 'Starts a music track by its key, fading out the one playing.',
    compile: exec((input) => `AudioManager.PlayMusic(${input('key')});`),
  },
  {
    type: 'switchScene', label: 'Switch Scene', ...STATEMENT, dataIn: [literal('name', 'string', 'scene')],
    description: 'Fades over to another scene and waits until it has entered.',
    compile: exec((input) => `await SceneManager.SwitchScene(${input('name')});`),
  },
  {
    type: 'setCharacter', label: 'Set Character', ...STATEMENT, dataIn: [literal('key', 'string'), literal('variant', 'string')],
    description: 'Shows a character, optionally in one of its variants, the way the story\'s SetCharacter command does.',
    // The story markup's SetCharacter reaches the scene as the Revealer event of that name;
    // this gives the scene's own handler the same event record.
    compile: exec((input) =>
      `await this.onSetCharacter?.({ name: "SetCharacter", args: [${input('key')}], kwargs: { variant: ${input('variant')} } });`),
  },
  {
    type: 'getScene', label: 'Get Scene', dataIn: [literal('name', 'string')], dataOut: result,
    description: 'Gives the registered scene object of that name.',
    compile: data((input) => `SceneManager.GetScene(${input('name')})`),
  },
  {
    type: 'getCurrentScene', label: 'Get Current Scene', dataOut: result,
    description: 'Gives the scene object that is showing now.',
    compile: data(() => 'SceneManager.GetCurrentScene()'),
  },
  {
    type: 'showNextStartScene', label: 'Show Next Start Scene', ...STATEMENT,
    description: 'Moves on to the next splash scene, or to the start scene after the last one.',
    compile: exec(() => 'SceneManager.ShowNextStartScene();'),
  },
  {
    type: 'attachScene', label: 'Attach Scene', ...STATEMENT, dataIn: [literal('name', 'string'), literal('target', 'string')],
    description: 'Renders another scene inside an element of this one and waits until it is mounted.',
    compile: exec((input) => `await SceneManager.AttachScene(${input('name')}, ${input('target')});`),
  },
  {
    type: 'detachScene', label: 'Detach Scene', ...STATEMENT, dataIn: [literal('name', 'string')],
    description: 'Removes a scene that was attached inside this one.',
    compile: exec((input) => `SceneManager.DetachScene(${input('name')});`),
  },
  {
    type: 'loadScene', label: 'Load Scene', ...STATEMENT, dataIn: [literal('name', 'string')],
    description: 'Loads another scene\'s script ahead of time, so that switching to it later is quick.',
    compile: exec((input) => `SceneManager.LoadScene(${input('name')});`),
  },
]);
