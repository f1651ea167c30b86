import { namespaceTable } from './namespaceTables';
import type { UiMessages } from './uiMessages';

const messages = namespaceTable(import.meta.glob<UiMessages>('./fr/*.ts', { eager: true, import: 'default' }));

export default messages;
