import { createApp } from 'vue';
import App from './App.vue';
import { installShell } from './shell/installShell';
import { registerPreviewWorker } from './build/previewWorker';

const app = createApp(App);
installShell(app);
app.mount('#app');
registerPreviewWorker();
