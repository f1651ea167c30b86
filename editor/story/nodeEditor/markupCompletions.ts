// What the node editor offers while the author types a command, a logic block, a variable
// or a tag.
import type { Completion, CompletionContext, CompletionResult } from '@codemirror/autocomplete';

export const COMMAND_COMPLETIONS: readonly [string, string][] = [
  ['[Pause(1)]', 'pause for N seconds'],
  ['[TextSpeed(30)]', 'set text reveal speed'],
  ['[AwaitClick()]', 'wait for player click'],
  ['[SFX(sound_key)]', 'play sound effect'],
  ['[Music(sound_key)]', 'play music track'],
  ['[Voice(sound_key)]', 'play voice clip'],
  ['[Ambient(sound_key)]', 'play ambient audio'],
  ['[StopMusic(sound_key)]', 'stop music'],
  ['[StopAmbient(sound_key)]', 'stop ambient audio'],
  ['[AutoLink(scene_key)]', 'link to scene'],
  ['[LinkOption(node_id,option_text)]', 'player choice option'],
  ['[Event(event_key)]', 'trigger a game event'],
  ['[SetCharacter(char_key)]', 'set current character'],
  ['[CharacterVariant(variant_name)]', 'set character variant'],
];

export const LOGIC_COMPLETIONS: readonly [string, string][] = [
  ['{set($var, value)}', 'set a variable'],
  ['{print($var)}', 'display variable value'],
  ['{if(true)}', 'conditional block'],
  ['{for ($i in 3)}', 'repeat block'],
  ['{log(text)}', 'debug log'],
];

const BUILT_IN_TAGS = ['b', 'i', 'u', 's', 'link'];

export interface CompletionSources {
  variableNames(): string[];
  styleKeys(): string[];
}

function rows(table: readonly [string, string][], typed: string, type: string): Completion[] {
  const all = table.map(([label, detail]) => ({ label, detail, type }));
  const matching = all.filter((row) => row.label.slice(1).toLowerCase().startsWith(typed.toLowerCase()));
  return matching.length > 0 ? matching : all;
}

function filtered(labels: string[], typed: string, prefixLength: number, type: string): Completion[] {
  return labels.filter((label) => label.slice(prefixLength).toLowerCase().startsWith(typed.toLowerCase())).map((label) => ({ label, type }));
}

export function markupCompletionSource(sources: CompletionSources) {
  return (context: CompletionContext): CompletionResult | null => {
    const command = context.matchBefore(/\[[A-Za-z]*/);
    if (command) return { from: command.from, options: rows(COMMAND_COMPLETIONS, command.text.slice(1), 'function'), filter: false };
    const logic = context.matchBefore(/\{[a-z]*/);
    if (logic) return { from: logic.from, options: rows(LOGIC_COMPLETIONS, logic.text.slice(1), 'keyword'), filter: false };
    const variable = context.matchBefore(/\$\w*/);
    if (variable) {
      const options = filtered(sources.variableNames().map((name) => `$${name}`), variable.text.slice(1), 1, 'variable');
      return options.length > 0 || context.explicit ? { from: variable.from, options, filter: false } : null;
    }
    const tag = context.matchBefore(/<[A-Za-z]*/);
    if (tag) {
      const options = filtered([...BUILT_IN_TAGS, ...sources.styleKeys()].map((key) => `<${key}>`), tag.text.slice(1), 1, 'keyword');
      return options.length > 0 || context.explicit ? { from: tag.from, options, filter: false } : null;
    }
    return null;
  };
}
