import { createApp } from 'vue';
import App from './App.vue';
import { installFocusWithoutScroll } from './focusWithoutScroll';
import { installShell } from './shell/installShell';

installFocusWithoutScroll();
const app = createApp(App);
// The chosen language's table is its own chunk; mounting after it keeps the first frame in that language.
installShell(app).catch((error: unknown) => console.error('main: the UI texts of the chosen language could not be loaded', error))
  .finally(() => app.mount('#app'));
