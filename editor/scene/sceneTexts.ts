import { i18n } from '../shell/i18n';
import { ENGLISH_NODE_TEXTS, type DefaultNodeTexts } from './defaultProps';

/** A UI text in the editor's language, or the English fallback while no table holds the key. */
export function sceneText(key: string, fallback: string): string {
  const text = i18n.global.t(key);
  return text === key ? fallback : text;
}

/** The texts that seed new text, checkbox and text-input nodes. */
export function defaultNodeTexts(): DefaultNodeTexts {
  return {
    textContent: sceneText('sceneEditor.defaultTextContent', ENGLISH_NODE_TEXTS.textContent),
    checkboxLabel: sceneText('sceneEditor.defaultCheckboxLabel', ENGLISH_NODE_TEXTS.checkboxLabel),
    textInputPlaceholder: sceneText('sceneEditor.defaultTextInputPlaceholder', ENGLISH_NODE_TEXTS.textInputPlaceholder),
  };
}
