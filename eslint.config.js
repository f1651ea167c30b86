import js from '@eslint/js';
import tseslint from 'typescript-eslint';
import vue from 'eslint-plugin-vue';
import vueParser from 'vue-eslint-parser';
import globals from 'globals';
import importRules from './tools/eslintImportRules.mjs';

// What the shell base may not import from above it, statically or by import().
const SHELL_BASE_ABOVE = [
  {
    regex: '^(?:\\.\\./)+(?:project|story|scene|scene3d|build|animation|visual-scripting)(?:/|$)',
    message: 'The shell base imports nothing from the editors above it.',
  },
  {
    regex: '^(?:\\.\\.?/)+(?:shell/)?(?:frame|viewers|preferences|usage)(?:/|$)',
    message: 'The shell base imports nothing from the frame, the viewers, the preferences or the usage record.',
  },
];

export default [
  { ignores: ['dist/**', 'build*/**', 'node_modules/**', '.vite-cache/**', 'public/**', 'project templates/**', 'splash screens/**', 'tests/fixtures/**', 'runtime-shells/**', 'game-shell/**',
    // Templates whose tokens stand where code goes parse only once filled; runtime/templates.test.ts lints them filled.
    'runtime/store.js', 'runtime/main.js', 'runtime/runtime.js', 'runtime/managers/sceneManager.js'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  ...vue.configs['flat/recommended'],
  {
    files: ['**/*.vue'],
    languageOptions: { parser: vueParser, parserOptions: { parser: tseslint.parser, extraFileExtensions: ['.vue'], sourceType: 'module' } },
  },
  {
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    rules: {
      'vue/multi-word-component-names': 'off',
      'vue/max-attributes-per-line': 'off',
      'vue/singleline-html-element-content-newline': 'off',
      'vue/html-self-closing': 'off',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  {
    // The shell's base (settings, texts, dialogs, context menu, tooltip, widgets, windows) lies
    // below the frame and every editor: what it needs from above comes in through props,
    // provide/inject or a type declared in the base.
    files: ['editor/shell/*.{ts,vue}', 'editor/shell/{locales,styles,widgets,windows}/**/*.{ts,vue}'],
    plugins: { korvel: importRules },
    rules: {
      'no-restricted-imports': ['error', { patterns: SHELL_BASE_ABOVE }],
      'korvel/no-import-above': ['error', { patterns: SHELL_BASE_ABOVE }],
    },
  },
  {
    // A folder with an index.ts is entered through it: the index says what the rest of the
    // editor uses, and the files behind it can change without their importers knowing.
    files: ['editor/**/*.{ts,vue}'],
    plugins: { korvel: importRules },
    rules: { 'korvel/index-entry': 'error' },
  },
  {
    // The page build takes every index to be free of side effects; this keeps it so.
    files: ['editor/**/index.ts'],
    plugins: { korvel: importRules },
    rules: { 'korvel/index-without-effects': 'error' },
  },
  {
    // The game runtime ships as plain browser scripts that share page globals.
    files: ['runtime/**/*.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.browser } },
    rules: { 'no-unused-vars': 'off', 'no-redeclare': 'off', '@typescript-eslint/no-unused-vars': 'off' },
  },
  {
    // The runtime's ES modules, shared with the editor by import.
    files: ['runtime/revealerMarkup.js', 'runtime/revealerExpression.js', 'runtime/managers/particleEngine.js', 'runtime/managers/spinePlayerLoader.js', 'runtime/managers/spineAtlas.js', 'runtime/managers/kv3dPlayer.js'],
    languageOptions: { sourceType: 'module' },
  },
];
