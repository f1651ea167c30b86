import { namespaceTable } from './namespaceTables';
import type { UiMessages } from './uiMessages';

const messages = namespaceTable(import.meta.glob<UiMessages>('./tr/*.ts', { eager: true, import: 'default' }));

export default messages;
