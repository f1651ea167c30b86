import { createApp } from 'vue';
import App from './App.vue';
import { installFocusWithoutScroll } from './focusWithoutScroll';
import { installShell } from './shell/installShell';

installFocusWithoutScroll();
const app = createApp(App);
installShell(app);
app.mount('#app');
