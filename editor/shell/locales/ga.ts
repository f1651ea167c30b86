import { namespaceTable } from './namespaceTables';

const messages = namespaceTable('ga');

export default messages;
