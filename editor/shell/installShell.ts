import type { App } from 'vue';
import { createPinia } from 'pinia';
import { createStorePersistence } from './storePersistence';
import { i18n } from './i18n';
import { tooltip } from './tooltip';
import './styles/editor.css';

/** Installs what every editor page relies on: stores with their persistence, the UI texts and the tooltip. */
export function installShell(app: App): void {
  const pinia = createPinia();
  pinia.use(createStorePersistence());
  app.use(pinia);
  app.use(i18n);
  app.directive('tooltip', tooltip);
}
