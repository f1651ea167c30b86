// Application, Input and Save: the game's window, its input devices and its save slots.
import { data, defineNodes, exec, STATEMENT, type NodeRow } from './defineNodes';
import { literal, port } from './ports';

const command = (type: string, label: string, call: string, description: string): NodeRow => ({
  type, label, description, ...STATEMENT, compile: exec(() => `${call};`),
});

export const APPLICATION_NODES = defineNodes('Application', [
  command('appQuit', 'Quit', 'Application.Quit()', 'Closes the game, where the platform allows it.'),
  command('appRestart', 'Restart', 'Application.Restart()', 'Starts the game again from its first page.'),
  command('appEnterFullscreen', 'Enter Fullscreen', 'Application.EnterFullscreen()', 'Shows the game full screen.'),
  command('appExitFullscreen', 'Exit Fullscreen', 'Application.ExitFullscreen()', 'Leaves full screen.'),
  command('appToggleFullscreen', 'Toggle Fullscreen', 'Application.ToggleFullscreen()', 'Enters full screen, or leaves it when the game is full screen.'),
  {
    type: 'appVersion', label: 'App Version', dataOut: [port('result', 'string')],
    description: 'Gives the game\'s version text.',
    compile: data(() => 'appVersion'),
  },
  {
    type: 'appOpenUrl', label: 'Open URL', ...STATEMENT, dataIn: [literal('url', 'string')],
    description: 'Opens a web address in the player\'s browser.',
    compile: exec((input) => `Application.OpenURL(${input('url')});`),
  },
  {
    type: 'appIsFullscreen', label: 'Is Fullscreen', dataOut: [port('result', 'boolean')],
    description: 'Tells whether the game is shown full screen.',
    compile: data(() => 'Application.IsFullscreen()'),
  },
  {
    type: 'appGetPlatform', label: 'Get Platform', dataOut: [port('result', 'string')],
    description: 'Gives the name of the platform the game runs on.',
    compile: data(() => 'Application.GetPlatform()'),
  },
]);

export const INPUT_NODES = defineNodes('Input', [
  {
    type: 'inputIsKeyDown', label: 'Is Key Down', dataIn: [literal('code', 'string')], dataOut: [port('result', 'boolean')],
    description: 'Tells whether the keyboard key with that code is held down.',
    compile: data((input) => `InputManager.IsKeyDown(${input('code')})`),
  },
  {
    type: 'inputIsGamepadButtonDown', label: 'Is Gamepad Button Down',
    dataIn: [literal('gamepadIndex', 'number'), literal('button', 'any')], dataOut: [port('result', 'boolean')],
    description: 'Tells whether a button of the gamepad with that index is held down.',
    compile: data((input) => `InputManager.IsGamepadButtonDown(${input('gamepadIndex')}, ${input('button')})`),
  },
]);

const slot = () => literal('slot', 'number');

export const SAVE_NODES = defineNodes('Save', [
  {
    type: 'saveGame', label: 'Save Game', ...STATEMENT, dataIn: [slot()],
    description: 'Writes the game\'s state into a save slot.',
    compile: exec((input) => `SaveManager.Save(${input('slot')});`),
  },
  {
    type: 'loadGame', label: 'Load Game', ...STATEMENT, dataIn: [slot()],
    description: 'Restores the game\'s state from a save slot.',
    compile: exec((input) => `SaveManager.Load(${input('slot')});`),
  },
  {
    type: 'saveExists', label: 'Save Exists', dataIn: [slot()], dataOut: [port('result', 'boolean')],
    description: 'Tells whether a save slot holds a saved game.',
    compile: data((input) => `SaveManager.Exists(${input('slot')})`),
  },
  {
    type: 'getSlotInfo', label: 'Get Slot Info', dataIn: [slot()], dataOut: [port('result', 'any')],
    description: 'Gives what is known about a save slot, such as when it was saved.',
    compile: data((input) => `SaveManager.GetSlotInfo(${input('slot')})`),
  },
  {
    type: 'getGameSetting', label: 'Get Game Setting', dataIn: [literal('key', 'string'), literal('default', 'any')], dataOut: [port('result', 'any')],
    description: 'Reads a game setting, or the default when it was never set.',
    compile: data((input) => `SaveManager.GetGameSettings(${input('key')}, ${input('default')})`),
  },
  {
    type: 'setGameSetting', label: 'Set Game Setting', ...STATEMENT, dataIn: [literal('key', 'string'), literal('value', 'any')],
    description: 'Writes a game setting and keeps it for the next visit.',
    compile: exec((input) => `SaveManager.SetGameSettings(${input('key')}, ${input('value')});`),
  },
]);
