// Test page: the whole editor as main.ts starts it, with a test editor in the windows of
// the styles manager and the project settings, so the frame's windows can be driven
// before those editors exist.
import { createApp, defineAsyncComponent } from 'vue';
import App from '../../../editor/App.vue';
import { installFocusWithoutScroll } from '../../../editor/focusWithoutScroll';
import { TOOL_WINDOWS } from '../../../editor/shell/frame/windowTable';
import { installShell } from '../../../editor/shell/installShell';

// Loaded lazily, as the window table loads every editor.
const testEditor = defineAsyncComponent(() => import('./testEditor.vue'));
TOOL_WINDOWS.styleEditor.component = testEditor;
TOOL_WINDOWS.projectSettings.component = testEditor;

installFocusWithoutScroll();
const app = createApp(App);
installShell(app);
app.mount('#app');
