import { readdirSync } from 'node:fs'
import js from '@eslint/js'
import reactHooks from 'eslint-plugin-react-hooks'
import globals from 'globals'
import tseslint from 'typescript-eslint'

// Imports go one way: routes → app (the frame) → features → shared (lib, components, stores, shell,
// locales, test). A feature never imports another feature; what two of them need moves down into
// shared code, and what joins them (the sidebar's sections) is composed by the app frame. Paths
// that leave a folder are written from "@/", so these patterns see every import that crosses a layer.
const SHARED = ['lib', 'components', 'stores', 'shell', 'locales', 'test']
const FEATURES = readdirSync(new URL('./src/features', import.meta.url), { withFileTypes: true })
  .filter((entry) => entry.isDirectory())
  .map((entry) => entry.name)

const fromAlias = {
  regex: '^\\.\\./',
  message: 'Import from another folder through "@/", so the layer rule can check it.',
}
const noRoutes = {
  regex: '^@/(routes|routeTree\\.gen)(/|$)',
  message: 'Only the entry and the routes import route modules.',
}
const noApp = {
  regex: '^@/app(/|$)',
  message: 'The app frame composes features; features and shared code never import it.',
}
const noFeatures = {
  regex: '^@/features(/|$)',
  message: 'Shared code never imports a feature: move what both need into shared code.',
}
const noOtherFeature = (feature) => ({
  regex: `^@/features/(?!${feature}(/|$))`,
  message:
    'A feature never imports another feature: move what both need into shared code, or let the app frame compose them.',
})

const layer = (files, patterns) => ({
  files,
  rules: { 'no-restricted-imports': ['error', { patterns: [fromAlias, ...patterns] }] },
})

export default tseslint.config(
  { ignores: ['dist', 'src/routeTree.gen.ts'] },
  {
    files: ['**/*.{ts,tsx}'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended, reactHooks.configs.flat.recommended],
    languageOptions: {
      ecmaVersion: 2022,
      globals: globals.browser,
    },
    rules: {
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  layer(['src/app/**'], [noRoutes]),
  ...FEATURES.map((feature) =>
    layer([`src/features/${feature}/**`], [noRoutes, noApp, noOtherFeature(feature)]),
  ),
  // The service worker is an entry of its own, built apart from the page: it takes pure rules from
  // features and nothing that draws.
  layer(['src/service-worker/**'], [noRoutes, noApp]),
  {
    files: ['src/service-worker/**'],
    languageOptions: { globals: globals.serviceworker },
  },
  layer(
    SHARED.map((folder) => `src/${folder}/**`),
    [noRoutes, noApp, noFeatures],
  ),
  {
    files: ['vite.config.ts', 'vite/**', 'scripts/**/*.{js,mjs}'],
    languageOptions: { globals: globals.node },
  },
)
