import type { Translate } from './hubText';
import type { HubError } from './useProjectHub';

/** The text a dialog shows for an action's error. */
export function hubErrorText(t: Translate, error: HubError): string {
  if ('message' in error) return error.message;
  return error.values ? t(error.key, error.values) : t(error.key);
}
