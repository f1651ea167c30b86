import { languageNamesTable, type UiMessages } from './uiMessages';

// Texts missing here are shown in English, key by key.
const messages: UiMessages = languageNamesTable();

export default messages;
