// Test page: the Preferences window's content over the real settings, theme and texts, with
// an open project that has one font.
import { createApp, h } from 'vue';
import { installShell } from '../../../editor/shell/installShell';
import { applyStoredTheme } from '../../../editor/shell/theme';
import { i18n } from '../../../editor/shell/i18n';
import { useProjectStore } from '../../../editor/project/store';
import { useAppSettingsStore } from '../../../editor/shell/appSettingsStore';
import { createFileMeta } from '../../../editor/project/fileMeta';
import contextMenu from '../../../editor/shell/contextMenu.vue';
import preferences from '../../../editor/shell/preferences/preferences.vue';

applyStoredTheme();
// The shipped French table holds only the language names; one text shows the redraw.
i18n.global.mergeLocaleMessage('fr', { preferences: { tabs: { editor: 'Éditeur' } } });

const app = createApp({ render: () => [h(contextMenu), h(preferences)] });
installShell(app);
const project = useProjectStore();
const font = createFileMeta(['assets', 'fonts', 'Lora-Regular.ttf']);
font.props.fontFamily = 'Lora';
project.fileMetas = [font];
app.mount('#app');

Object.assign(window, { preferencesTest: { settings: useAppSettingsStore() } });
document.body.dataset.ready = 'true';
