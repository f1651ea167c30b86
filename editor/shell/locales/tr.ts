import { namespaceTable } from './namespaceTables';

const messages = namespaceTable('tr');

export default messages;
