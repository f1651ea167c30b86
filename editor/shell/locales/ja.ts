import { namespaceTable } from './namespaceTables';

const messages = namespaceTable('ja');

export default messages;
