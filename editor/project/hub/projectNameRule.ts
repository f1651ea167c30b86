// The rule a project name must follow before a project is created, renamed or imported.
// The name becomes a folder name, so beyond the allowed characters it must not be "."
// or "..", nor end with a dot (which some systems strip, giving another folder).
import { hubText, type HubText } from './hubText';

export const PROJECT_NAME_MAX_LENGTH = 64;

const ALLOWED = /^[\p{L}\p{N}_\s\-().]*$/u;

export interface NameRuleContext {
  /** The project's own name while renaming; keeping it is allowed. */
  currentName?: string;
  /** Names of the listed projects. */
  listedNames?: readonly string[];
  /** Folder names (ids) of browser-storage projects, checked when creating there. */
  takenFolderNames?: readonly string[];
}

/** Why the name is refused, or null when it may be used. The name is judged trimmed. */
export function projectNameProblem(raw: string, context: NameRuleContext = {}): HubText | null {
  const name = raw.trim();
  if (name === '') return hubText('nameRule.required');
  if ([...name].length > PROJECT_NAME_MAX_LENGTH) return hubText('nameRule.tooLong');
  if (!ALLOWED.test(name)) return hubText('nameRule.invalidCharacters');
  if (name.endsWith('.')) return hubText('nameRule.endsWithDot');
  const exists = hubText('nameRule.exists', { name });
  if (name !== context.currentName && (context.listedNames ?? []).includes(name)) return exists;
  if ((context.takenFolderNames ?? []).includes(name)) return exists;
  return null;
}
