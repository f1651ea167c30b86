import { namespaceTable } from './namespaceTables';

const messages = namespaceTable('zh');

export default messages;
