import type { App } from 'vue';
import { createPinia } from 'pinia';
import { createStorePersistence } from './storePersistence';
import { i18n, loadStoredLanguage } from './i18n';
import { tooltip } from './tooltip';
import { useDialog } from './useDialog';
import './styles/editor.css';

/**
 * Installs what every editor page relies on: stores with their persistence, the UI texts and the
 * tooltip. The stored language's table starts loading here; a page that waits for the returned
 * promise before mounting shows its first frame in that language.
 */
export function installShell(app: App): Promise<void> {
  const pinia = createPinia();
  pinia.use(createStorePersistence(undefined, (document) => {
    const { t } = i18n.global;
    void useDialog().showWarningDialog(t('common.draftLostTitle'), t('common.draftLost', { name: document }));
  }));
  app.use(pinia);
  app.use(i18n);
  app.directive('tooltip', tooltip);
  return loadStoredLanguage();
}
