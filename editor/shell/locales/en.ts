import { namespaceTable } from './namespaceTables';

const messages = namespaceTable('en');

export default messages;
