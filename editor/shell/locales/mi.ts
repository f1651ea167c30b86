import { namespaceTable } from './namespaceTables';

const messages = namespaceTable('mi');

export default messages;
