// Assets and Audio: the game's files and its sound channels.
import { callArgs, data, defineNodes, exec, STATEMENT, type NodeRow } from './defineNodes';
import { literal, port } from './ports';

const lookup = (type: string, label: string, call: string, inputs: readonly string[], description: string): NodeRow => {
  const dataIn = inputs.map((id) => literal(id, 'string'));
  return { type, label, description, dataIn, dataOut: [port('result', 'any')], compile: data((input) => `${call}(${callArgs(input, dataIn)})`) };
};

export const ASSET_NODES = defineNodes('Assets', [
  lookup('assetsGet', 'Get Asset', 'Assets.Get', ['key', 'kind'], 'Gives the manifest entry of an asset by its key and kind.'),
  lookup('assetsGetAll', 'Get All Assets', 'Assets.GetAll', ['kind'], 'Gives every asset of a kind.'),
  lookup('assetsGetImage', 'Get Image', 'Assets.GetImage', ['name'], 'Gives an image asset by its name.'),
  lookup('assetsGetAudio', 'Get Audio', 'Assets.GetAudio', ['name'], 'Gives an audio asset by its name.'),
  lookup('assetsGetVideo', 'Get Video', 'Assets.GetVideo', ['name'], 'Gives a video asset by its name.'),
  lookup('assetsGetModel', 'Get Model', 'Assets.GetModel', ['name'], 'Gives a 3D model asset by its name.'),
  lookup('assetsGetCharacter', 'Get Character', 'Assets.GetCharacter', ['key'], 'Gives a character of the game by its key.'),
  lookup('assetsGetVariant', 'Get Variant', 'Assets.GetVariant', ['key', 'variant'], 'Gives one variant of a character.'),
  lookup('assetsGetChapter', 'Get Chapter', 'Assets.GetChapter', ['key'], 'Gives a chapter asset by its key.'),
  {
    type: 'assetsRegister', label: 'Register Asset', ...STATEMENT,
    dataIn: [literal('name', 'string'), literal('kind', 'string'), port('data', 'any')],
    description: 'Adds data made at run time to the assets under a name and kind.',
    compile: exec((input) => `Assets.Register(${input('name')}, ${input('kind')}, ${input('data')});`),
  },
  {
    type: 'assetsLoadFile', label: 'Load File', ...STATEMENT, dataIn: [literal('key', 'string'), literal('kind', 'string')],
    description: 'Loads an asset\'s file and waits until it has arrived.',
    compile: exec((input) => `await Assets.LoadFile(${input('key')}, ${input('kind')});`),
  },
  {
    type: 'assetsLoadFileFromUrl', label: 'Load File From URL', ...STATEMENT, dataIn: [literal('url', 'string')],
    description: 'Loads a file from a web address and waits until it has arrived.',
    compile: exec((input) => `await Assets.LodeFileFromURL(${input('url')});`),
  },
]);

const CHANNELS: readonly [channel: string, label: string, what: string][] = [
  ['Master', 'Master', 'overall'], ['Music', 'Music', 'music'], ['Sfx', 'SFX', 'sound effects'],
  ['Ambient', 'Ambient', 'ambient'], ['Voice', 'Voice', 'voice'],
];

const volumeNodes = CHANNELS.flatMap(([channel, label, what]): NodeRow[] => [
  {
    type: `audioGet${channel}Volume`, label: `Get ${label} Volume`, dataOut: [port('result', 'number')],
    description: `Gives the ${what} volume, from 0 to 1.`,
    compile: data(() => `AudioManager.Get${channel}Volume()`),
  },
  {
    type: `audioSet${channel}Volume`, label: `Set ${label} Volume`, ...STATEMENT, dataIn: [literal('value', 'number')],
    description: `Sets the ${what} volume, from 0 to 1.`,
    compile: exec((input) => `AudioManager.Set${channel}Volume(${input('value')});`),
  },
]);

export const AUDIO_NODES = defineNodes('Audio', [
  {
    type: 'audioStopMusic', label: 'Stop Music', ...STATEMENT, dataIn: [literal('fade', 'number')],
    description: 'Fades out the music over the given number of seconds.',
    compile: exec((input) => `AudioManager.StopMusic(${input('fade')});`),
  },
  {
    type: 'audioPlayAmbient', label: 'Play Ambient', ...STATEMENT, dataIn: [literal('name', 'string'), literal('fade', 'number')],
    description: 'Starts an ambient track, fading it in over the given number of seconds.',
    compile: exec((input) => `AudioManager.PlayAmbient(${input('name')}, ${input('fade')});`),
  },
  {
    type: 'audioStopAmbient', label: 'Stop Ambient', ...STATEMENT, dataIn: [literal('fade', 'number')],
    description: 'Fades out the ambient track over the given number of seconds.',
    compile: exec((input) => `AudioManager.StopAmbient(${input('fade')});`),
  },
  {
    type: 'audioPlaySfx', label: 'Play SFX', ...STATEMENT, dataIn: [literal('name', 'string')],
    description: 'Plays a sound effect.',
    compile: exec((input) => `await AudioManager.PlaySFX(${input('name')});`),
  },
  {
    type: 'audioPlayVoice', label: 'Play Voice', ...STATEMENT, dataIn: [literal('name', 'string')],
    description: 'Plays a voice clip.',
    compile: exec((input) => `await AudioManager.PlayVoice(${input('name')});`),
  },
  ...volumeNodes,
  {
    type: 'audioSaveSettings', label: 'Save Audio Settings', ...STATEMENT,
    description: 'Keeps the current volumes for the next visit.',
    compile: exec(() => 'AudioManager.SaveSettings();'),
  },
]);
