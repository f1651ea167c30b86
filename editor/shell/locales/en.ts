import type { UiMessages } from './uiMessages';

// One file per namespace under en/, named after it, so each editor keeps its own texts.
// Message syntax: {name} placeholders, plural forms separated by " | " (first for exactly 1),
// and literal braces written as {'{'} and {'}'}.
const namespaces = import.meta.glob<UiMessages>('./en/*.ts', { eager: true, import: 'default' });

const messages: UiMessages = Object.fromEntries(
  Object.entries(namespaces)
    .map(([file, table]) => [file.replace(/^\.\/en\//, '').replace(/\.ts$/, ''), table] as const)
    .sort(([a], [b]) => a.localeCompare(b)),
);

export default messages;
