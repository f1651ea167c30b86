// The editor's own import rules for ESLint:
// - "index-entry": a folder with an index.ts is entered through it only. An import (static,
//   re-export or import()) of a file inside such a folder, from outside it, names the folder.
//   Stylesheets are imported for their effect and keep their path; a test may look inside
//   the folder of what it tests.
// - "no-import-above": the patterns of `no-restricted-imports` for import() too, which that
//   rule does not look at.
// - "index-without-effects": an index.ts imports, exports and declares, and runs no statement of
//   its own and imports nothing for its effect. The page build marks every index free of side
//   effects, so that entering a folder for one name does not bring the whole folder; an effect
//   there would be dropped wherever the index is entered only for names it re-exports.
import { existsSync, statSync } from 'node:fs';
import { basename, dirname, join, relative, resolve, sep } from 'node:path';

const EXTENSIONS = ['', '.ts', '.vue', '.js', '.mjs'];

/** The file a relative specifier names, or null. */
export function resolveImport(fromFile, specifier) {
  if (!specifier.startsWith('.')) return null;
  const base = resolve(dirname(fromFile), specifier);
  for (const candidate of [...EXTENSIONS.map((extension) => base + extension), join(base, 'index.ts')]) {
    if (existsSync(candidate) && statSync(candidate).isFile()) return candidate;
  }
  return null;
}

/**
 * The outermost folder below `root` that holds `target` and has an index.ts, but does not
 * hold `importer`; null when the import enters no such folder past its index.
 */
export function enteredPastIndex(root, importer, target) {
  if (!target.startsWith(root + sep) || target.endsWith('.css')) return null;
  let entry = null;
  for (let folder = dirname(target); folder.startsWith(root + sep); folder = dirname(folder)) {
    if (importer.startsWith(folder + sep)) break;
    const index = join(folder, 'index.ts');
    if (target !== index && existsSync(index)) entry = folder;
  }
  return entry;
}

/** Calls `check(node, specifier)` for every import, re-export and import() with a literal source. */
function eachSource(check) {
  const withSource = (node) => {
    if (node.source?.type === 'Literal' && typeof node.source.value === 'string') check(node, node.source.value);
  };
  return {
    ImportDeclaration: withSource,
    ExportNamedDeclaration: withSource,
    ExportAllDeclaration: withSource,
    ImportExpression: withSource,
  };
}

const indexEntry = {
  meta: {
    type: 'problem',
    docs: { description: 'A folder with an index.ts is entered through it only.' },
    schema: [{ type: 'object', properties: { root: { type: 'string' } }, additionalProperties: false }],
    messages: { deep: '{{folder}} has an index.ts: import from "{{entry}}", which exports what the rest of the editor uses.' },
  },
  create(context) {
    const file = context.filename;
    const root = resolve(context.cwd, context.options[0]?.root ?? 'editor');
    if (file.endsWith('.test.ts') || !file.startsWith(root + sep)) return {};
    return eachSource((node, specifier) => {
      const target = resolveImport(file, specifier);
      const folder = target && enteredPastIndex(root, file, target);
      if (!folder) return;
      let entry = relative(dirname(file), folder).split(sep).join('/');
      if (!entry.startsWith('.')) entry = `./${entry}`;
      context.report({ node: node.source, messageId: 'deep', data: { folder: relative(context.cwd, folder).split(sep).join('/'), entry } });
    });
  },
};

const noImportAbove = {
  meta: {
    type: 'problem',
    docs: { description: 'The patterns of no-restricted-imports, for import() as well.' },
    schema: [{
      type: 'object',
      properties: { patterns: { type: 'array', items: { type: 'object', properties: { regex: { type: 'string' }, message: { type: 'string' } }, required: ['regex', 'message'] } } },
      additionalProperties: false,
    }],
    messages: { above: '{{message}}' },
  },
  create(context) {
    const patterns = (context.options[0]?.patterns ?? []).map(({ regex, message }) => ({ regex: new RegExp(regex), message }));
    return {
      ImportExpression(node) {
        const specifier = node.source?.type === 'Literal' ? node.source.value : null;
        if (typeof specifier !== 'string') return;
        const found = patterns.find(({ regex }) => regex.test(specifier));
        if (found) context.report({ node: node.source, messageId: 'above', data: { message: found.message } });
      },
    };
  },
};

// What an index may hold at its top level: the initialisers of its declarations are taken to be
// free of effects, as the catalogue's tables are.
const DECLARATIONS = new Set([
  'ImportDeclaration', 'ExportNamedDeclaration', 'ExportAllDeclaration', 'ExportDefaultDeclaration', 'VariableDeclaration',
  'FunctionDeclaration', 'ClassDeclaration', 'TSInterfaceDeclaration', 'TSTypeAliasDeclaration', 'TSEnumDeclaration', 'TSModuleDeclaration',
]);

const indexWithoutEffects = {
  meta: {
    type: 'problem',
    docs: { description: 'An index.ts runs nothing when it is imported.' },
    schema: [],
    messages: { effect: 'An index.ts is taken to be free of side effects (vite.config.ts): {{what}} here would not run where the index is entered for a name it re-exports.' },
  },
  create(context) {
    if (basename(context.filename) !== 'index.ts') return {};
    return {
      Program(program) {
        for (const node of program.body) {
          if (node.type === 'ImportDeclaration' && node.specifiers.length === 0) {
            context.report({ node, messageId: 'effect', data: { what: 'an import for its effect' } });
          } else if (!DECLARATIONS.has(node.type)) {
            context.report({ node, messageId: 'effect', data: { what: 'a statement' } });
          }
        }
      },
    };
  },
};

export default { rules: { 'index-entry': indexEntry, 'no-import-above': noImportAbove, 'index-without-effects': indexWithoutEffects } };
