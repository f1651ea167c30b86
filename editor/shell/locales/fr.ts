import { namespaceTable } from './namespaceTables';

const messages = namespaceTable('fr');

export default messages;
