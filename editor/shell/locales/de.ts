import { namespaceTable } from './namespaceTables';

const messages = namespaceTable('de');

export default messages;
