// ESLint's recommended rules over the page, its tests and benchmarks, each with the globals
// of where it runs.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['build*/', 'b/', 'out/', '.cache/'] },
  js.configs.recommended,
  { linterOptions: { reportUnusedDisableDirectives: 'error' } },
  {
    files: ['web/page/**/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    // A classic script, put after the module's factory in the one file.
    files: ['web/page/worker.js'],
    languageOptions: { sourceType: 'script', globals: globals.worker },
  },
  {
    files: ['**/*.mjs'],
    languageOptions: { globals: globals.node },
  },
  {
    // The functions they hand to page.evaluate run in the page.
    files: ['tests/web/browser/**/*.mjs', 'bench/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
