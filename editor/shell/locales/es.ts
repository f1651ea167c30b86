import { namespaceTable } from './namespaceTables';

const messages = namespaceTable('es');

export default messages;
