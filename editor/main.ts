import { createApp } from 'vue';
import App from './App.vue';
import { installShell } from './shell/installShell';

const app = createApp(App);
installShell(app);
app.mount('#app');
