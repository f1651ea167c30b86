// The smaller records of a project: text styles, variables, pack credits and the
// splash list entries of the build.
import type { JsonValue } from './documentJson';

/** An entry of styles.json; fields this editor does not know are kept. */
export interface TextStyle {
  key: string;
  description?: string;
  font?: string;
  css: string[];
  groups?: JsonValue[];
  animations?: JsonValue[];
  [field: string]: JsonValue | undefined;
}

/** variables.json: variable name to default value. */
export type ProjectVariables = Record<string, JsonValue>;

/** The credits record of an asset pack (credits.kvcd). */
export interface PackCredits {
  version: number;
  name: string;
  author: string;
  packVersion: string;
  license: string;
  description: string;
  website: string;
  contactEmail: string;
  tags: string[];
  credits: string;
  generativeAIUsed: boolean;
  created: number;
}

export const PACK_CREDITS_FILE = 'credits.kvcd';

export function defaultPackCredits(now: number = Date.now()): PackCredits {
  return {
    version: 1,
    name: '',
    author: '',
    packVersion: '1.0.0',
    license: '',
    description: '',
    website: '',
    contactEmail: '',
    tags: [],
    credits: '',
    generativeAIUsed: false,
    created: now,
  };
}

/** One element of "build.splashScreens": a project scene or a built-in splash. */
export interface SplashScreenEntry {
  /** Project path of a 2D scene; "" while none is picked. */
  path?: string;
  builtin?: 'korvel' | 'madeByHumans';
  /** Seconds until the game moves on; absent or 0: the scene advances itself. */
  autoAdvanceSeconds?: number;
}

/** The two styles of a new project. */
export function newProjectStyles(): TextStyle[] {
  return [
    { key: 'base', description: 'The style of all text.', css: ['color: #ffffff'] },
    { key: 'link', description: 'The style of linked text.', css: ['color: #f50057', 'font-weight: bold'] },
  ];
}
