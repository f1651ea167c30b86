import type { App } from 'vue';
import { createPinia } from 'pinia';
import { createStorePersistence } from './storePersistence';
import { i18n } from './i18n';
import { tooltip } from './tooltip';
import { useDialog } from './useDialog';
import './styles/editor.css';

/** Installs what every editor page relies on: stores with their persistence, the UI texts and the tooltip. */
export function installShell(app: App): void {
  const pinia = createPinia();
  pinia.use(createStorePersistence(undefined, (document) => {
    const { t } = i18n.global;
    void useDialog().showWarningDialog(t('common.draftLostTitle'), t('common.draftLost', { name: document }));
  }));
  app.use(pinia);
  app.use(i18n);
  app.directive('tooltip', tooltip);
}
